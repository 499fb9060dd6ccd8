#pragma once

#include "platform/db/QueryExpr.h"
#include "platform/db/TableDef.h"

#include <QStringList>
#include <QVariantList>

namespace vx::db {

// Checks a layout read back from a store's catalogue against itself and the table's columns as
// they are (without the hidden row id, names compared as the store compares them). Throws
// DbError(Sql) naming the table: a damaged catalogue row must not reach a cursor.
void checkStoredLayout(const TableDef& def, const QString& table, const QStringList& columns,
                       Qt::CaseSensitivity names = Qt::CaseSensitive);

// The values a condition binds, in the order in which its placeholders come.
void collectConditionParams(const QueryExpr& e, QVariantList& params);

}  // namespace vx::db
