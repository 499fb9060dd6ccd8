#pragma once

#include "platform/db/DbError.h"
#include "platform/db/LockService.h"

#include <QString>
#include <optional>

namespace vx::db {

// Who holds a lock, as other processes read it.
struct LockHolder {
    QString user;
    QString host;
    qint64 pid = 0;
    QString status;  // what the holder is doing (booking lock), may be empty
};

// Record locks and table use between processes, with the holder readable by the others.
// Locks are per process: the same process may take a lock it already holds (counted).
// `store` names the folder's store, `table` the table as the program names it (locks compare it
// without case), `key` the record's primary key as text, its fields joined by U+001F.
class AbstractLockRegistry {
public:
    virtual ~AbstractLockRegistry() = default;

    virtual void setUserName(const QString& userName) = 0;
    // Throws DbError(RecordLocked) with the holder when another live process holds it.
    virtual void lockRecord(const QString& store, const QString& table, const QString& key,
                            const QString& status = {}) = 0;
    // Takes the locks of `records` that no other live process holds (counted as lockRecord
    // counts them, without a status); `taken[i]` tells whether records[i] is held now. Those
    // refused are left to lockRecord, which names the holder. One by one unless the registry
    // can do better.
    virtual std::vector<bool> tryLockRecords(const std::vector<LockedRecord>& records);
    virtual void unlockRecord(const QString& store, const QString& table, const QString& key) = 0;
    // Several locks at once: all of them, or none when another live process holds one (the
    // refusal names that one); one by one unless the registry can do better.
    virtual void lockRecords(const std::vector<LockedRecord>& records) {
        lockAllOrNone(
            records, [this](const LockedRecord& r) { lockRecord(r.store, r.table, r.key); },
            [this](const std::vector<LockedRecord>& taken) { unlockRecords(taken); });
    }
    // Several locks at once; one by one unless the registry can do better.
    virtual void unlockRecords(const std::vector<LockedRecord>& records) {
        for (const LockedRecord& r : records)
            unlockRecord(r.store, r.table, r.key);
    }
    virtual std::optional<LockHolder> recordHolder(const QString& store, const QString& table,
                                                   const QString& key) = 0;
    // Exclusive use fails with TableInUse while another live process has the table open; any
    // use fails with TableExclusive while another holds it exclusively.
    virtual void openTable(const QString& store, const QString& table, bool exclusive) = 0;
    virtual void closeTable(const QString& store, const QString& table, bool exclusive) = 0;
    virtual bool inUseByOthers(const QString& store, const QString& table) = 0;
    // Removes what sessions that have ended left behind; returns how many sessions.
    virtual int purgeStale() = 0;

protected:
    // The name a table's locks go by: without case and without the old file extension.
    static QString lockTableName(const QString& table);
    // A key as the user reads it: its fields joined by "/".
    static QString shownKey(const QString& key);
    // The refusals that name the holder: DbError(RecordLocked), and DbError(TableExclusive or
    // TableInUse) as `code` says.
    [[noreturn]] static void refuseRecord(const QString& table, const QString& key,
                                          const QString& user, const QString& host);
    [[noreturn]] static void refuseTable(ErrorCode code, const QString& table, const QString& user,
                                         const QString& host);
};

}  // namespace vx::db
