#pragma once

#include "platform/db/QueryExpr.h"
#include "platform/db/TableDef.h"

#include <QJsonObject>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace vx::db {

// Checks a layout read back from a store's catalogue against itself and the table's columns as
// they are (without the hidden row id, names compared as the store compares them). Throws
// DbError(Sql) naming the table: a damaged catalogue row must not reach a cursor.
void checkStoredLayout(const TableDef& def, const QString& table, const QStringList& columns,
                       Qt::CaseSensitivity names = Qt::CaseSensitive);

// A layout a table is to be made with; throws DbError(InvalidValue) naming what is wrong.
void checkNewLayout(const TableDef& def);
// `layout` with `index` added; throws DbError(InvalidValue) when it has an index of that name
// or the index does not fit it.
TableDef layoutWithIndex(const TableDef& layout, const IndexDef& index);
// The layout a store described for `table`; throws DbError(TableNotFound) when it has none.
TableDef foundLayout(std::optional<TableDef> def, const QString& table);
// An index's part of a stored layout.
QJsonObject indexJson(const IndexDef& index);

// The values a condition binds, in the order in which its placeholders come.
void collectConditionParams(const QueryExpr& e, QVariantList& params);

}  // namespace vx::db
