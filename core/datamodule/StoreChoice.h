#pragma once

#include "platform/db/postgres/PgConnection.h"

#include <QString>
#include <memory>
#include <optional>

namespace vx::db {
class Database;
class LockService;
}  // namespace vx::db

namespace vx::core {

class IniFile;

// The database server named by the settings file's section [Datenbank] (keys Host, Port,
// Datenbank, Benutzer; a missing key is left to libpq's defaults). Without the section the
// stores are SQLite files in their folders. A password is never read from the settings file:
// libpq takes it from the user's password file or service file.
std::optional<db::PgSettings> databaseServer(const IniFile& ini);

// The stores of the program folder `programDir` on the server. Throws DbError(StoreUnavailable)
// with a German text when the server cannot be reached or refuses the login; nothing is
// created then.
std::unique_ptr<db::Database> openServerStores(const db::PgSettings& server,
                                               const QString& programDir);

// Record locks, table use and the booking lock on the server, for the user `userName`.
std::unique_ptr<db::LockService> openServerLocks(const db::PgSettings& server,
                                                 const QString& programDir,
                                                 const QString& userName);

}  // namespace vx::core
