#pragma once

#include "platform/db/SqlDialect.h"

namespace vx::db {

// SQLite's statement texts: stores are attached schemas, the caseless order is the German
// collation registered on the connection, and blanks sort first by themselves.
class SqliteDialect final : public SqlDialect {
public:
    QString qualified(const QString& store, const QString& table) const override;
    QString truth(bool value) const override;
    QString fragment(const QString& text) const override { return text; }
    QString caseless() const override;
    QString direction(bool descending) const override;
    QString nullSafeEqual() const override { return QStringLiteral(" IS "); }
    QString rowValue() const override { return QStringLiteral("("); }
    QString checkOnly(const QString& condition) const override;
    QString notNull(const QString& column, bool caseless) const override;
};

}  // namespace vx::db
