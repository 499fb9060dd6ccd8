#pragma once

#include <QString>
#include <QtGlobal>

namespace vx::db {
class Database;
}

namespace vx::test {

// The one integer the database itself computes for `text` on its SQLite connection, -1 when the
// query gives no row; a query that does not prepare fails the test, naming it.
qint64 sqlInteger(const db::Database& db, const QString& text);

}  // namespace vx::test
