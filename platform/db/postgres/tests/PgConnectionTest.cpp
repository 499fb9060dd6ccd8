// Opening the server connection: the user reads why it failed, in German.
#include "platform/db/DbError.h"
#include "platform/db/postgres/PgConnection.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace vx::db;

namespace {

DbError failureOf(const PgSettings& s) {
    try {
        PgConnection c(s);
    } catch (const DbError& e) {
        return e;
    }
    ADD_FAILURE() << "connected";
    return DbError(ErrorCode::Sql, {});
}

}  // namespace

TEST(PgConnection, AServerNobodyListensForIsUnreachable) {
    QTemporaryDir empty;  // a socket folder without a server
    const DbError e = failureOf({empty.path(), QStringLiteral("5999"), QStringLiteral("vx"), {}});
    EXPECT_EQ(e.code(), ErrorCode::StoreUnavailable);
    EXPECT_EQ(
        e.message(),
        QStringLiteral("Der Datenbankserver %1:5999/vx ist nicht erreichbar.").arg(empty.path()));
    EXPECT_FALSE(e.detail().isEmpty()) << "libpq's own words stay in the detail";
}

TEST(PgConnection, AnUnknownUserIsRefused) {
    // Only the run with the stores on the test server counts on it being up.
    if (!vx::test::onPostgres())
        GTEST_SKIP() << "needs the test server (the suite's postgresql run)";
    // The other parts come from libpq's environment; a database name is never read as a
    // connection string, so it cannot carry options.
    const DbError e =
        failureOf({{}, {}, QStringLiteral("host=elsewhere"), QStringLiteral("kein_benutzer")});
    EXPECT_EQ(e.code(), ErrorCode::StoreUnavailable);
    EXPECT_TRUE(e.message().contains(QStringLiteral("hat die Anmeldung abgelehnt")))
        << qPrintable(e.message());
}
