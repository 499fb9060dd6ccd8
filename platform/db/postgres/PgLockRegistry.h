#pragma once

#include "platform/db/AbstractLockRegistry.h"
#include "platform/db/postgres/PgConnection.h"

#include <QHash>

namespace vx::db {

// Record locks, table use and the booking lock between the workstations of one database, as
// the server's session advisory locks on a connection of their own: the server lets them go
// when a workstation's session ends in any way, so no lock outlives its holder. Who holds a
// lock (name, workstation, status) is written by the holder to a small table that the others
// read, and a row counts only while its session still holds the lock.
class PgLockRegistry final : public AbstractLockRegistry {
public:
    // `mainFolder`: the folder the store names are taken relative to, as the backend does.
    // Throws DbError(StoreUnavailable) when the server cannot be used.
    PgLockRegistry(const PgSettings& settings, const QString& mainFolder, const QString& userName);
    ~PgLockRegistry() override;
    PgLockRegistry(const PgLockRegistry&) = delete;
    PgLockRegistry& operator=(const PgLockRegistry&) = delete;

    void setUserName(const QString& userName) override;
    void lockRecord(const QString& store, const QString& table, const QString& key,
                    const QString& status = {}) override;
    void unlockRecord(const QString& store, const QString& table, const QString& key) override;
    std::optional<LockHolder> recordHolder(const QString& store, const QString& table,
                                           const QString& key) override;
    void openTable(const QString& store, const QString& table, bool exclusive) override;
    void closeTable(const QString& store, const QString& table, bool exclusive) override;
    bool inUseByOthers(const QString& store, const QString& table) override;
    int purgeStale() override;

private:
    using Result = PgConnection::Result;
    Result run(const char* sql, const QVariantList& params);
    QString storeName(const QString& store) const;
    qint64 recordKey(const QString& store, const QString& table, const QString& key) const;
    qint64 tableKey(const QString& store, const QString& table) const;
    // The session of another backend that holds the advisory lock `key` (exclusively when
    // asked); empty user when none or unknown.
    std::optional<LockHolder> otherHolder(qint64 key, bool exclusiveOnly);

    PgConnection conn_;
    QString mainFolder_;
    QString sid_;
    QString user_;
    QHash<qint64, int> depth_;  // record locks held, by lock key
};

}  // namespace vx::db
