#pragma once

#include "platform/db/DbError.h"

#include <QString>
#include <vector>

namespace vx::db {

// One record lock as the lock services name it.
struct LockedRecord {
    QString store, table, key;
};

// Takes each of `records` with `lock`, passing over those another holder has (RecordLocked);
// `taken[i]` tells whether records[i] is held now. On any other failure the locks taken are
// given back with `unlock` before it goes on.
template <class Lock, class Unlock>
std::vector<bool> tryLockEach(const std::vector<LockedRecord>& records, Lock lock, Unlock unlock) {
    std::vector<bool> taken(records.size(), false);
    try {
        for (size_t i = 0; i < records.size(); ++i) {
            try {
                lock(records[i]);
                taken[i] = true;
            } catch (const DbError& e) {
                if (e.code() != ErrorCode::RecordLocked)
                    throw;
            }
        }
    } catch (...) {
        for (size_t i = 0; i < records.size(); ++i) {
            if (taken[i])
                unlock(records[i]);
        }
        throw;
    }
    return taken;
}

// Takes the locks one by one through `lock`; when one is refused, gives those taken back
// through `unlock` and lets the refusal through.
template <class Lock, class Unlock>
void lockAllOrNone(const std::vector<LockedRecord>& records, Lock lock, Unlock unlock) {
    std::vector<LockedRecord> taken;
    try {
        for (const LockedRecord& r : records) {
            lock(r);
            taken.push_back(r);
        }
    } catch (...) {
        unlock(taken);
        throw;
    }
}

// What the cursors need of the lock registry between processes. `store` is the store's folder,
// `table` the table's name, `key` the record's primary key as text.
class LockService {
public:
    virtual ~LockService() = default;
    virtual void lockRecord(const QString& store, const QString& table, const QString& key) = 0;
    // Takes the locks of `records` that no other process holds, as tryLockEach does.
    virtual std::vector<bool> tryLockRecords(const std::vector<LockedRecord>& records) {
        return tryLockEach(
            records, [this](const LockedRecord& r) { lockRecord(r.store, r.table, r.key); },
            [this](const LockedRecord& r) { unlockRecord(r.store, r.table, r.key); });
    }
    virtual void unlockRecord(const QString& store, const QString& table, const QString& key) = 0;
    // Several locks at once: all of them, or none when one is held by someone else (the
    // refusal then names that one).
    virtual void lockRecords(const std::vector<LockedRecord>& records);
    // The locks a transaction held for its saves, dropped together when it ends.
    virtual void unlockRecords(const std::vector<LockedRecord>& records) {
        for (const LockedRecord& r : records)
            unlockRecord(r.store, r.table, r.key);
    }
    virtual void openTable(const QString& store, const QString& table, bool exclusive) = 0;
    virtual void closeTable(const QString& store, const QString& table, bool exclusive) = 0;
    virtual bool inUseByOthers(const QString& store, const QString& table) = 0;
};

inline void LockService::lockRecords(const std::vector<LockedRecord>& records) {
    lockAllOrNone(
        records, [this](const LockedRecord& r) { lockRecord(r.store, r.table, r.key); },
        [this](const std::vector<LockedRecord>& taken) { unlockRecords(taken); });
}

}  // namespace vx::db
