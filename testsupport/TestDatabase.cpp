/*
 * Chooses the storage of a test run: SQLite files in the test's folder or a PostgreSQL database
 * derived from that folder. onPostgres() decides for the open functions and the settings section
 * alike, and these go through testServer(), which creates the database on first use. Stores, locks
 * and a program started with the settings section thus meet in the same database.
 */
#include "testsupport/TestDatabase.h"

#include "platform/db/DbError.h"
#include "platform/db/LockRegistry.h"
#include "platform/db/SqliteBackend.h"
#include "platform/db/postgres/PgBackend.h"
#include "platform/db/postgres/PgLockRegistry.h"

#include <QCryptographicHash>
#include <QHash>

namespace vx::test {

namespace {

// The stores of a test are thrown away after it, as the PostgreSQL test server's are, which runs
// without syncing too; a child killed inside a commit still leaves it whole or not at all.
const bool kCommitsStayInMemory = [] {
    // The constant exists for its initialiser, which makes this call during static initialisation,
    // ahead of the tests.
    db::setCommitsReachDisk(false);
    return true;
}();

}  // namespace

// The comparison is exact; an unset variable or another spelling means SQLite.
bool onPostgres() {
    return qEnvironmentVariable("VX_TEST_BACKEND") == QLatin1String("postgresql");
}

db::PgSettings testServer(const QString& folder) {
    if (!qEnvironmentVariableIsSet("VX_TEST_PG"))
        throw db::DbError(db::ErrorCode::StoreUnavailable,
                          QStringLiteral("No PostgreSQL test server: run the tests through "
                                         "scripts/pg-test-cluster (scripts/test does)."));
    // The name depends on the cleaned folder alone, so separate processes arrive at the same
    // database without talking to each other. "vx_" and 24 hex digits make 27 characters, well
    // below PostgreSQL's limit of 63 bytes.
    const QByteArray hash = QCryptographicHash::hash(db::Database::cleanFolder(folder).toUtf8(),
                                                     QCryptographicHash::Sha1)
                                .toHex()
                                .left(24);
    db::PgSettings s;
    s.database = QStringLiteral("vx_") + QString::fromLatin1(hash);
    // Remembers the names this process has dealt with, so later calls for a folder skip the server
    // round trip.
    static QHash<QString, bool> made;
    if (!made.value(s.database)) {
        // CREATE DATABASE needs a connection to a database that already exists, hence "postgres".
        db::PgConnection admin(db::PgSettings{{}, {}, QStringLiteral("postgres"), {}});
        db::PgConnection::Failure f;
        // template0 permits an encoding and locale other than the server's defaults; "C" sorts by
        // byte value, whatever the machine's locale.
        const QByteArray sql = "CREATE DATABASE \"" + s.database.toLatin1() +
                               "\" TEMPLATE template0 ENCODING 'UTF8' LOCALE 'C'";
        // Another process of the same test may have made it a moment ago.
        if (!admin.exec(sql, {}, &f).get() && f.state != "42P04")
            throw db::DbError(db::ErrorCode::StoreUnavailable, f.message);
        made.insert(s.database, true);
    }
    return s;
}

QByteArray serverSettingsSection(const QString& folder) {
    if (!onPostgres())
        return {};
    return "[Datenbank]\nHost=" + qgetenv("PGHOST") + "\nPort=" + qgetenv("PGPORT") +
           "\nBenutzer=" + qgetenv("PGUSER") +
           "\nDatenbank=" + testServer(folder).database.toUtf8() + "\n";
}

std::unique_ptr<db::Database> openTestDatabase(const QString& folder) {
    if (!onPostgres())
        return std::make_unique<db::Database>(folder);
    return std::make_unique<db::Database>(
        folder, std::make_unique<db::PgBackend>(testServer(folder), folder));
}

std::unique_ptr<db::AbstractLockRegistry> openTestLockRegistry(const QString& folder,
                                                               const QString& user) {
    if (!onPostgres())
        return std::make_unique<db::LockRegistry>(folder, user);
    return std::make_unique<db::PgLockRegistry>(testServer(folder), folder, user);
}

}  // namespace vx::test
