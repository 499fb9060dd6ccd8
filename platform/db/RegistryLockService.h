#pragma once

#include "platform/db/LockRegistry.h"
#include "platform/db/LockService.h"

namespace vx::db {

// The lock service of a running program: the lock registry in the network control folder.
class RegistryLockService final : public LockService {
public:
    explicit RegistryLockService(LockRegistry& registry) : registry_(registry) {}

    void lockRecord(const QString& store, const QString& table, const QString& key) override {
        registry_.lockRecord(store, table, key);
    }
    void unlockRecord(const QString& store, const QString& table, const QString& key) override {
        registry_.unlockRecord(store, table, key);
    }
    void openTable(const QString& store, const QString& table, bool exclusive) override {
        registry_.openTable(store, table, exclusive);
    }
    void closeTable(const QString& store, const QString& table, bool exclusive) override {
        registry_.closeTable(store, table, exclusive);
    }
    bool inUseByOthers(const QString& store, const QString& table) override {
        return registry_.inUseByOthers(store, table);
    }

private:
    LockRegistry& registry_;
};

}  // namespace vx::db
