#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace vx::db {
class Database;
class Table;
class Transaction;
}  // namespace vx::db

namespace vx::core {

// The one transaction of a record's save or deletion and everything its rules write with it:
// the rules open it after every question and refusal and commit it when they are done. A failed
// write rolls it back (after the protocol's savepoint) and a retried write opens it again
// through `reopen` (default: only the transaction). The error handlers go under `rule` on the
// table's post and delete errors while the object lives.
class SaveTransaction {
public:
    using Reopen = std::function<void(db::Table&)>;
    SaveTransaction(db::Table& table, const QString& rule, Reopen reopen = {});
    ~SaveTransaction();
    SaveTransaction(const SaveTransaction&) = delete;
    SaveTransaction& operator=(const SaveTransaction&) = delete;

    // Rolls back an open one first.
    void begin();
    void commit();
    void rollback();
    bool active() const { return bool(save_); }

private:
    db::Table& table_;
    QString rule_;
    Reopen reopen_;
    std::unique_ptr<db::Transaction> save_;
    bool undone_ = false;  // rolled back by a failed write, for its retry
};

}  // namespace vx::core
