#pragma once

#include <QString>

namespace vx::db {

// What the cursors need of the lock registry between processes. `store` is the store's folder,
// `table` the table's name, `key` the record's primary key as text.
class LockService {
public:
    virtual ~LockService() = default;
    virtual void lockRecord(const QString& store, const QString& table, const QString& key) = 0;
    virtual void unlockRecord(const QString& store, const QString& table, const QString& key) = 0;
    virtual void openTable(const QString& store, const QString& table, bool exclusive) = 0;
    virtual void closeTable(const QString& store, const QString& table, bool exclusive) = 0;
    virtual bool inUseByOthers(const QString& store, const QString& table) = 0;
};

}  // namespace vx::db
