#pragma once

#include "platform/db/AbstractLockRegistry.h"
#include "platform/db/LockService.h"

namespace vx::db {

// The lock service of a running program: its lock registry (in the network control folder, or
// on the database server).
class RegistryLockService final : public LockService {
public:
    explicit RegistryLockService(AbstractLockRegistry& registry) : registry_(registry) {}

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
    AbstractLockRegistry& registry_;
};

}  // namespace vx::db
