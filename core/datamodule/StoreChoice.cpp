#include "core/datamodule/StoreChoice.h"

#include "core/settings/IniFile.h"
#include "platform/db/Database.h"
#include "platform/db/RegistryLockService.h"
#include "platform/db/postgres/PgBackend.h"
#include "platform/db/postgres/PgLockRegistry.h"

namespace vx::core {

namespace {

const QString kSection = QStringLiteral("Datenbank");

// The lock service that owns the registry it stands on.
class ServerLocks final : public db::LockService {
public:
    ServerLocks(const db::PgSettings& server, const QString& programDir, const QString& user)
        : registry_(server, programDir, user), service_(registry_) {}
    void lockRecord(const QString& store, const QString& table, const QString& key) override {
        service_.lockRecord(store, table, key);
    }
    void unlockRecord(const QString& store, const QString& table, const QString& key) override {
        service_.unlockRecord(store, table, key);
    }
    void openTable(const QString& store, const QString& table, bool exclusive) override {
        service_.openTable(store, table, exclusive);
    }
    void closeTable(const QString& store, const QString& table, bool exclusive) override {
        service_.closeTable(store, table, exclusive);
    }
    bool inUseByOthers(const QString& store, const QString& table) override {
        return service_.inUseByOthers(store, table);
    }

private:
    db::PgLockRegistry registry_;
    db::RegistryLockService service_;
};

}  // namespace

std::optional<db::PgSettings> databaseServer(const IniFile& ini) {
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

std::unique_ptr<db::LockService> openServerLocks(const db::PgSettings& server,
                                                 const QString& programDir,
                                                 const QString& userName) {
    return std::make_unique<ServerLocks>(server, programDir, userName);
}

}  // namespace vx::core
