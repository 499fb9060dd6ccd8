#pragma once

#include "core/protocol/FieldProtocol.h"
#include "platform/db/Transaction.h"

#include <memory>
#include <optional>

namespace vx::db {
class Database;
class Table;
}  // namespace vx::db

namespace vx::core {

// Ties the protocol entries of one save to the save itself: the entries gathered before a post
// or deletion are written after the record, in one transaction with it, so a save that fails
// leaves no entries and a save that happened always has them.
//
// Use: arm() as the last step of beforePost / beforeDelete (after every question and refusal),
// saved() as the first step of afterPost / afterDelete; bind() wraps the table's error handlers
// so that a failed write rolls back. Set the table's own onPostError / onDeleteError before
// bind().
class ProtocolSave {
public:
    explicit ProtocolSave(const FieldProtocol& protocol) : protocol_(protocol) {}

    void arm(db::Database& db, std::optional<PendingProtocol> pending);
    void saved();
    void failed();
    bool armed() const { return txn_.has_value(); }

    static void bind(db::Table& table, const std::shared_ptr<ProtocolSave>& save);

private:
    const FieldProtocol& protocol_;
    db::Database* db_ = nullptr;
    std::optional<db::Transaction> txn_;
    std::optional<PendingProtocol> pending_;
};

// Keeps the history of `table` as record kind `kind`, comparing through `comparison`: wraps the
// table's present beforePost/afterPost/beforeDelete/afterDelete (their own steps run first on
// the way in, last on the way out) and its error handlers. Edits are recorded when `stamped`
// says the save was stamped as an edit (always when not given); new records never; deletions
// when `onDelete`. The returned object must live as long as the table keeps the events.
std::shared_ptr<ProtocolSave> installFieldProtocol(db::Table& table, int kind,
                                                   db::Table& comparison,
                                                   const FieldProtocol& protocol,
                                                   bool onEdit = true, bool onDelete = true,
                                                   std::function<bool(db::Table&)> stamped = {});

}  // namespace vx::core
