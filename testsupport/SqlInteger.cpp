/*
 * Runs a query straight on the SQLite handle and returns the first column of its first row.
 */
#include "testsupport/SqlInteger.h"

#include "platform/db/Database.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace vx::test {

qint64 sqlInteger(const db::Database& db, const QString& text) {
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db.handle(), text.toUtf8().constData(), -1, &st, nullptr),
              SQLITE_OK)
        << qPrintable(text);
    // After a failed prepare the statement is null: the step then yields no row and -1 remains.
    qint64 v = -1;
    if (sqlite3_step(st) == SQLITE_ROW)
        v = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return v;
}

}  // namespace vx::test
