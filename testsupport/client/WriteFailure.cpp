/*
 * Adds or removes a temporary SQLite trigger that aborts one kind of write on one table.
 */
#include "testsupport/client/WriteFailure.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace vx::test {

void failWrites(TDatenModul& dm, const db::Table& like, const char* op, bool on) {
    // Kept in the temp schema, the trigger can watch a table in an attached store and is gone when
    // the connection closes.
    const QString sql =
        on ? QStringLiteral(
                 "CREATE TEMP TRIGGER vx_fehler BEFORE %1 ON \"%2\".\"%3\" BEGIN "
                 "SELECT RAISE(ABORT, 'Schreibfehler'); END")
                 .arg(QLatin1String(op), dm.database()->storeOf(like.folder()), like.tableName())
           : QStringLiteral("DROP TRIGGER IF EXISTS temp.vx_fehler");
    // A failed assertion returns from this helper only; the calling test goes on.
    ASSERT_EQ(
        sqlite3_exec(dm.database()->handle(), sql.toUtf8().constData(), nullptr, nullptr, nullptr),
        SQLITE_OK)
        << sql.toStdString();
}

}  // namespace vx::test
