#pragma once

#include "platform/db/TableDef.h"

#include <QVariant>

struct sqlite3_stmt;

// Values between SQLite's columns and parameters and the stored form of the value codec.
namespace vx::db::codec {

// The typed value (QString, int, bool, double, QDate, QTime, QDateTime, QByteArray) of a column.
QVariant readColumn(FieldType type, sqlite3_stmt* stmt, int column);
// A column as stored (qint64, double, QString, QByteArray or null).
QVariant readStored(sqlite3_stmt* stmt, int column);
// The same into `slot`: a blank leaves a blank slot as it is (most columns of a row are).
void readStoredInto(sqlite3_stmt* stmt, int column, QVariant& slot);
// Binds a stored value (as toStorage gives it) to a 1-based parameter.
void bind(sqlite3_stmt* stmt, int index, const QVariant& stored);

}  // namespace vx::db::codec
