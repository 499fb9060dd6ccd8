#pragma once

#include "platform/db/AbstractLockRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/postgres/PgConnection.h"

#include <memory>

namespace vx::test {

// Whether this run puts the stores on the test server (VX_TEST_BACKEND=postgresql, set by the
// second registration of a test program).
bool onPostgres();

// The test server's connection for the stores of `folder`: libpq's environment
// (scripts/pg-test-cluster sets it) and a database of that folder's own, created when missing,
// so that every test starts empty and the processes of one test share their stores.
db::PgSettings testServer(const QString& folder);

// The settings file's section that points the program in `folder` at the test server, empty
// when the run keeps the stores in SQLite files.
QByteArray serverSettingsSection(const QString& folder);

// The database of the stores below `folder` on the backend of this run.
std::unique_ptr<db::Database> openTestDatabase(const QString& folder);

// The lock registry of this run for the stores below `folder`: in that folder, or on the
// server beside the stores.
std::unique_ptr<db::AbstractLockRegistry> openTestLockRegistry(const QString& folder,
                                                               const QString& user);

}  // namespace vx::test
