/*
 * Passes lock and table calls straight on to one registry, whose results and exceptions reach the
 * caller unchanged. It keeps no lock state of its own, so two services over the same registry
 * share whatever that registry tracks.
 */
#pragma once

#include "platform/db/AbstractLockRegistry.h"
#include "platform/db/LockService.h"

#include <memory>

namespace vx::db {

// The lock service of a running program: its lock registry (in the network control folder, or
// on the database server), borrowed or owned.
class RegistryLockService final : public LockService {
public:
    // `owned_` stays null here, so the caller must keep the registry alive for as long as this
    // service.
    explicit RegistryLockService(AbstractLockRegistry& registry) : registry_(registry) {}
    // The pointer must not be null, as it is dereferenced at once. The reference is taken from
    // `owned_` because the argument has been moved from by then.
    explicit RegistryLockService(std::unique_ptr<AbstractLockRegistry> registry)
        : owned_(std::move(registry)), registry_(*owned_) {}

    void lockRecord(const QString& store, const QString& table, const QString& key) override {
        registry_.lockRecord(store, table, key);
    }
    std::vector<bool> tryLockRecords(const std::vector<LockedRecord>& records) override {
        return registry_.tryLockRecords(records);
    }
    void unlockRecord(const QString& store, const QString& table, const QString& key) override {
        registry_.unlockRecord(store, table, key);
    }
    void lockRecords(const std::vector<LockedRecord>& records) override {
        registry_.lockRecords(records);
    }
    void unlockRecords(const std::vector<LockedRecord>& records) override {
        registry_.unlockRecords(records);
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
    // Must stay declared before `registry_`: members are initialised in this order, and the owning
    // constructor reads `owned_` to bind the reference.
    std::unique_ptr<AbstractLockRegistry> owned_;
    AbstractLockRegistry& registry_;
};

}  // namespace vx::db
