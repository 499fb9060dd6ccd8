#pragma once

namespace vx::db {

class Database;

// A transaction over any tables of the attached stores; rolled back unless committed. Nested
// transactions are savepoints of the outer one. Questions and record locks come before it: no
// dialog is shown while one is open.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool active() const { return level_ > 0; }

private:
    Database& db_;
    int level_ = 0;
};

}  // namespace vx::db
