/*
 * Chooses between a database server and local files, and builds the server's objects.
 * databaseServer reads the settings; when it returns a value, the caller passes that to
 * openServerStores and openServerLocks, and both must get the same program folder. Ownership of
 * the results goes to the caller.
 */
#include "core/datamodule/StoreChoice.h"

#include "core/settings/IniFile.h"
#include "platform/db/Database.h"
#include "platform/db/RegistryLockService.h"
#include "platform/db/postgres/PgBackend.h"
#include "platform/db/postgres/PgLockRegistry.h"

namespace vx::core {

namespace {

const QString kSection = QStringLiteral("Datenbank");

}  // namespace

std::optional<db::PgSettings> databaseServer(const IniFile& ini) {
    // The section alone decides: when it is there, the server is used even if no Host is given.
    if (!ini.hasSection(kSection))
        return std::nullopt;
    db::PgSettings s;
    s.host = ini.readString(kSection, QStringLiteral("Host"));
    s.port = ini.readString(kSection, QStringLiteral("Port"));
    s.database = ini.readString(kSection, QStringLiteral("Datenbank"));
    s.user = ini.readString(kSection, QStringLiteral("Benutzer"));
    return s;
}

std::unique_ptr<db::Database> openServerStores(const db::PgSettings& server,
                                               const QString& programDir) {
    return std::make_unique<db::Database>(programDir,
                                          std::make_unique<db::PgBackend>(server, programDir));
}

// The registry gets the server settings themselves and not the Database of the stores;
// RegistryLockService takes ownership of it.
std::unique_ptr<db::LockService> openServerLocks(const db::PgSettings& server,
                                                 const QString& programDir,
                                                 const QString& userName) {
    return std::make_unique<db::RegistryLockService>(
        std::make_unique<db::PgLockRegistry>(server, programDir, userName));
}

}  // namespace vx::core
