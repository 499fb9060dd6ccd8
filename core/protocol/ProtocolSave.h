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
// Use: arm() in the protocol phase of beforePost / beforeDelete (after every question and
// refusal), saved() in the protocol phase of afterPost / afterDelete; bind() installs the
// rollback of a failed write into the table's error events, around whatever decides there.
class ProtocolSave {
public:
    explicit ProtocolSave(const FieldProtocol& protocol) : protocol_(protocol) {}

    void arm(db::Database& db, std::optional<PendingProtocol> pending);
    void saved();
    void failed();
    bool armed() const { return txn_.has_value(); }
    // Something the save's handlers use (the comparison cursor) stays while they are installed.
    void keepAlive(std::shared_ptr<void> keep) { keep_ = std::move(keep); }

    static void bind(db::Table& table, const std::shared_ptr<ProtocolSave>& save);

private:
    // A failed write rolls back first; when the error's handler asks for a retry, the entries
    // gathered for it come back with a new transaction.
    void undo();
    void resume(bool retry);

    const FieldProtocol& protocol_;
    db::Database* db_ = nullptr;
    std::optional<db::Transaction> txn_;
    std::optional<PendingProtocol> pending_;
    db::Database* undoneDb_ = nullptr;
    std::optional<PendingProtocol> undone_;
    std::shared_ptr<void> keep_;
};

// The rule name under which the change protocol is installed into a table's events.
inline constexpr const char* kProtocolRule = "protocol";

// Keeps the history of `table` as record kind `kind`, comparing through `comparison`: its
// handlers run in the protocol phase of beforePost/afterPost/beforeDelete/afterDelete (after the
// checks and stamps on the way in, before the after-effects on the way out) and around the
// table's error handlers. Edits are recorded when `stamped` says the save was stamped as an edit
// (always when not given); new records never; deletions when `onDelete`; the entries `leaveOut`
// names never. Installing again replaces the earlier protocol of the table.
std::shared_ptr<ProtocolSave> installFieldProtocol(db::Table& table, int kind,
                                                   db::Table& comparison,
                                                   const FieldProtocol& protocol,
                                                   bool onEdit = true, bool onDelete = true,
                                                   std::function<bool(db::Table&)> stamped = {},
                                                   ProtocolLeaveOut leaveOut = {});
// Takes the protocol away from the table's events.
void removeFieldProtocol(db::Table& table);

}  // namespace vx::core
