#pragma once

#include "platform/db/TableDef.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

struct sqlite3_stmt;

namespace vx::db {

// A field a filter may name: its proper name, the column that holds it and its type.
struct FilterField {
    QString name;
    QString column;
    FieldType type = FieldType::String;
};

// Maps a field name as the filter text writes it (any case) to the field; nullopt when the table
// has no such stored field.
using FilterFieldResolver = std::function<std::optional<FilterField>(const QString& name)>;

// The stored fields of a table layout, each held in the column of its own name.
FilterFieldResolver filterFieldsOf(const TableDef& def);

// A filter text bound to the fields of one table. Values are converted by the field's type:
// 1/0/wahr/falsch for yes/no fields, German or point decimals for numbers, dates as d.m.yyyy or
// yyyy-mm-dd, times as h:nn[:ss]; '' and Null mean blank. A blank sorts below every value, so
// "f<v" and "f<>v" accept it and "f=Null" accepts only it. Text compares exactly, with case, as
// the old engine's default filter options did; a quoted text ending in "*" means "begins with"
// for = and <> (also with case). Elsewhere a "*" is an ordinary character.
class Filter {
public:
    Filter() = default;  // passes every record
    // Throws DbError(FilterSyntax) for a text that does not parse, an unknown field or a value
    // the field's type cannot read.
    Filter(const QString& text, const FilterFieldResolver& resolve);

    bool isEmpty() const { return !root_; }
    QString text() const { return text_; }
    // Proper names of the fields the filter reads, each once.
    QStringList fieldNames() const { return fields_; }

    // A WHERE fragment with one "?" per parameter, in order; columns are quoted and prefixed
    // with `qualifier` + "." when given. Values are never part of the SQL text.
    struct Sql {
        QString where;  // empty for an empty filter
        QVariantList params;
    };
    Sql sql(const QString& qualifier = {}) const;

    // Evaluates the filter on one record; `value` returns a field's value by its proper name,
    // either typed (QDate, QTime, QDateTime, bool, numbers, QString) or as stored. The result
    // equals that of the SQL fragment on the stored record.
    using ValueOf = std::function<QVariant(const QString& fieldName)>;
    bool matches(const ValueOf& value) const;

    struct Node;

private:
    QString text_;
    std::shared_ptr<const Node> root_;
    QStringList fields_;
};

// Binds `params` to `stmt` from parameter number `first` on (1-based); returns the next number.
int bindFilterParams(sqlite3_stmt* stmt, int first, const QVariantList& params);

// The stored form of a field value: text for String, Memo, Date
// ("yyyy-MM-dd"), Time ("HH:mm:ss.zzz") and DateTime ("yyyy-MM-ddTHH:mm:ss.zzz"), 0/1 for yes/no,
// integers and doubles for numbers; a null QVariant for blank (including the empty text).
QVariant filterStoredValue(FieldType type, const QVariant& value);

}  // namespace vx::db
