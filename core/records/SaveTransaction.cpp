/*
 * Ties one database transaction to the table's post and delete errors. On a failure the undo
 * handler notes whether a transaction was open and rolls it back. The resume handler opens it
 * again only when that note is set and the action is Retry.
 */
#include "core/records/SaveTransaction.h"

#include "platform/db/Table.h"
#include "platform/db/Transaction.h"

#include <utility>

namespace vx::core {

SaveTransaction::SaveTransaction(db::Table& table, const QString& rule, Reopen reopen)
    : table_(table), rule_(rule), reopen_(std::move(reopen)) {
    const auto undo = [this](db::Table&, const db::DbError&, db::ErrorAction&) {
        undone_ = active();
        rollback();
    };
    const auto resume = [this](db::Table& t, const db::DbError&, db::ErrorAction& action) {
        // The exchange clears the note even without a retry, so a later failure cannot act on a
        // stale one.
        if (!std::exchange(undone_, false) || action != db::ErrorAction::Retry)
            return;
        if (reopen_)
            reopen_(t);
        else
            begin();
    };
    for (db::TableErrorEvent* e : {&table_.onPostError, &table_.onDeleteError}) {
        e->add(rule_, db::ErrorPhase::Undo, undo);
        e->add(rule_ + u".resume", db::ErrorPhase::Resume, resume);
    }
}

SaveTransaction::~SaveTransaction() {
    rollback();
    for (db::TableErrorEvent* e : {&table_.onPostError, &table_.onDeleteError}) {
        e->remove(rule_);
        e->remove(rule_ + u".resume");
    }
}

void SaveTransaction::begin() {
    rollback();
    save_ = std::make_unique<db::Transaction>(table_.database());
}

void SaveTransaction::commit() {
    if (!save_)
        return;
    // Moved out first, so active() is already false should commit() throw.
    std::unique_ptr<db::Transaction> save = std::move(save_);
    save->commit();
}

void SaveTransaction::rollback() {
    save_.reset();
}

}  // namespace vx::core
