#pragma once

#include "platform/db/Transaction.h"

#include <optional>

namespace vx::db {

// The writes of a long job in transactions of a number of records each: the job does not pay a
// commit per record, and an abort keeps every record before it. What the open batch holds is
// rolled back when it is left without finish(), as when a write fails.
class BatchedTransaction {
public:
    static constexpr int kRecordsPerCommit = 500;

    explicit BatchedTransaction(Database& db, int recordsPerCommit = kRecordsPerCommit)
        : db_(db), recordsPerCommit_(recordsPerCommit < 1 ? 1 : recordsPerCommit) {
        tx_.emplace(db_);
    }
    BatchedTransaction(const BatchedTransaction&) = delete;
    BatchedTransaction& operator=(const BatchedTransaction&) = delete;

    // One record written: every so many the batch is committed and the next one begun.
    void recordDone() {
        if (!tx_ || ++pending_ < recordsPerCommit_)
            return;
        tx_->commit();
        pending_ = 0;
        tx_.reset();
        tx_.emplace(db_);
    }
    // Commits the open batch; later records are not part of a transaction of this one's.
    void finish() {
        if (tx_)
            tx_->commit();
        tx_.reset();
        pending_ = 0;
    }

private:
    Database& db_;
    int recordsPerCommit_;
    int pending_ = 0;
    std::optional<Transaction> tx_;
};

}  // namespace vx::db
