#pragma once

#include "platform/db/AbstractLockRegistry.h"

#include <QString>
#include <memory>
#include <optional>

namespace vx::db {

// Record locks and table use between the processes of one machine, kept in the network control
// folder on a connection of its own. Each process holds an operating-system lock on its own
// session file while it lives; entries of a session whose file nobody holds are stale.
// Locks are per process: the same process may take a lock it already holds (counted).
class LockRegistry final : public AbstractLockRegistry {
public:
    // What to do with a registry file that cannot be opened or read.
    enum class Unusable {
        Report,
        // Set it aside (renamed, never deleted) and start an empty one, but only while no other
        // session file is held: then no live process can hold a lock, and nothing is lost.
        RecreateWhenUnused,
    };

    // Opens (creating when missing) the registry in `controlFolder` and starts this process's
    // session. Throws DbError(StoreUnavailable) when the folder cannot be used.
    LockRegistry(const QString& controlFolder, const QString& userName,
                 Unusable unusable = Unusable::Report);
    ~LockRegistry() override;
    LockRegistry(const LockRegistry&) = delete;
    LockRegistry& operator=(const LockRegistry&) = delete;

    QString controlFolder() const;
    // The name a damaged registry file was set aside under as this one started; empty when none.
    QString setAsideFile() const;
    void setUserName(const QString& userName) override;

    // `store` names the folder's store, `table` the table, `key` the record's primary key as text.
    // Throws DbError(RecordLocked) with the holder when another live process holds it.
    void lockRecord(const QString& store, const QString& table, const QString& key,
                    const QString& status = {}) override;
    // In one write: a write of its own per lock costs more than the saves of a mass job.
    std::vector<bool> tryLockRecords(const std::vector<LockedRecord>& records) override;
    void unlockRecord(const QString& store, const QString& table, const QString& key) override;
    // In one write, as unlockRecords.
    void lockRecords(const std::vector<LockedRecord>& records) override;
    // In one write: a write of its own per lock costs more than the saves that held them.
    void unlockRecords(const std::vector<LockedRecord>& records) override;
    std::optional<LockHolder> recordHolder(const QString& store, const QString& table,
                                           const QString& key) override;

    // Registers this process's use of a table. Exclusive use fails with TableInUse while another
    // live process has the table open; any use fails with TableExclusive while another holds it
    // exclusively.
    void openTable(const QString& store, const QString& table, bool exclusive) override;
    void closeTable(const QString& store, const QString& table, bool exclusive) override;
    bool inUseByOthers(const QString& store, const QString& table) override;

    // Removes the entries of sessions that have ended without cleaning up; returns how many.
    int purgeStale() override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace vx::db
