#pragma once

#include <QString>

namespace vx::db {

// The few places where the stores' SQL differs; everything else the statement builder writes
// the same for every store.
class SqlDialect {
public:
    virtual ~SqlDialect() = default;

    // A store's table as statements name it.
    virtual QString qualified(const QString& store, const QString& table) const = 0;
    // The conditions that always and never hold.
    virtual QString truth(bool value) const = 0;
    // A filter fragment of the table layer, as this store reads it.
    virtual QString fragment(const QString& text) const = 0;
    // What follows a column compared or ordered without case.
    virtual QString caseless() const = 0;
    // What follows an ordered column: blanks come first in ascending order, last in descending.
    virtual QString direction(bool descending) const = 0;
    // The comparison in which blank equals blank, with its spaces.
    virtual QString nullSafeEqual() const = 0;
    // What opens a row value compared as a whole.
    virtual QString rowValue() const = 0;
    // A condition that the store checks on the rows it reads but is not to seek an index by.
    virtual QString checkOnly(const QString& condition) const = 0;
    // The condition that a column holds a value; `column` is quoted.
    virtual QString notNull(const QString& column, bool caseless) const = 0;
};

}  // namespace vx::db
