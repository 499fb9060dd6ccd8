#include "platform/db/Transaction.h"

#include "platform/db/Database.h"

namespace vx::db {

Transaction::Transaction(Database& db) : db_(db), level_(db.beginTransaction()) {}

Transaction::~Transaction() {
    if (active()) {
        try {
            rollback();
        } catch (...) {
            // Nothing more can be done while unwinding; SQLite ends the transaction itself.
        }
    }
}

void Transaction::commit() {
    if (!active())
        return;
    db_.commitTransaction(level_);
    level_ = 0;
}

void Transaction::rollback() {
    if (!active())
        return;
    const int level = level_;
    level_ = 0;
    db_.rollbackTransaction(level);
}

}  // namespace vx::db
