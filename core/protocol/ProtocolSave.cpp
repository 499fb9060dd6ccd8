/*
 * Holds one transaction open from a table's before event to its after event, so the record and its
 * history rows are committed or rolled back together. installFieldProtocol hangs arm() on
 * beforePost and beforeDelete and saved() on the after events; bind() adds the path of a failed
 * write, where undo() rolls back and resume() may arm the same entries again. The handlers share
 * one ProtocolSave, which lives at least as long as one of them is installed.
 */
#include "core/protocol/ProtocolSave.h"

#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <utility>

namespace vx::core {

// The transaction is opened even when there are no entries, so saved() commits a new record in the
// same way.
void ProtocolSave::arm(db::Database& db, std::optional<PendingProtocol> pending) {
    failed();  // a save whose failure nobody reported leaves nothing open behind it
    db_ = &db;
    pending_ = std::move(pending);
    txn_.emplace(db);
}

void ProtocolSave::saved() {
    if (!txn_)
        return;
    if (pending_)
        protocol_.write(*pending_);
    pending_.reset();
    try {
        txn_->commit();
    } catch (...) {
        // The transaction is dropped before the exception goes on, so armed() is already false
        // when a caller sees it.
        txn_.reset();
        throw;
    }
    txn_.reset();
}

void ProtocolSave::failed() {
    pending_.reset();
    txn_.reset();  // rolls back
}

void ProtocolSave::undo() {
    if (!armed())
        return;
    // failed() clears pending_, so the entries and the database are put aside first for a possible
    // retry.
    undoneDb_ = db_;
    undone_ = std::move(pending_);
    failed();
}

void ProtocolSave::resume(bool retry) {
    db::Database* db = std::exchange(undoneDb_, nullptr);
    std::optional<PendingProtocol> pending = std::move(undone_);
    undone_.reset();
    if (retry && db)
        arm(*db, std::move(pending));
}

void ProtocolSave::bind(db::Table& table, const std::shared_ptr<ProtocolSave>& save) {
    // The record was not written: nothing of the save may stay, and the handler's own message
    // comes after the rollback, never inside the transaction.
    const QString name = QString::fromLatin1(kProtocolRule);
    auto undo = [save](db::Table&, const db::DbError&, db::ErrorAction&) { save->undo(); };
    auto resume = [save](db::Table&, const db::DbError&, db::ErrorAction& action) {
        save->resume(action == db::ErrorAction::Retry);
    };
    for (db::TableErrorEvent* event : {&table.onPostError, &table.onDeleteError}) {
        event->add(name, db::ErrorPhase::Undo, undo);
        event->add(name + QStringLiteral(".resume"), db::ErrorPhase::Resume, resume);
    }
}

std::shared_ptr<ProtocolSave> installFieldProtocol(
    db::Table& table, int kind, db::Table& comparison, const FieldProtocol& protocol, bool onEdit,
    bool onDelete, std::function<bool(db::Table&)> stamped, ProtocolLeaveOut leaveOut) {
    auto save = std::make_shared<ProtocolSave>(protocol);
    db::Table* cmp = &comparison;
    const FieldProtocol* p = &protocol;
    const QString name = QString::fromLatin1(kProtocolRule);
    const auto phase = db::RulePhase::Protocol;
    // Captures comparison and protocol as plain pointers: both must outlive the installed
    // handlers. leaveOut thins out the entries but cannot remove a deletion header.
    const auto gather = [=](db::Table& t, bool deletion) {
        std::optional<PendingProtocol> pending = p->ProtokollChanging(kind, t, *cmp, deletion);
        if (pending && leaveOut)
            std::erase_if(pending->entries, [&](const PendingProtocol::Entry& e) {
                return leaveOut(t, e.field, e.previous);
            });
        return pending;
    };
    table.beforePost.add(name, phase, [=](db::Table& t) {
        // A new record, or an edit that stamped turns down, is armed without entries.
        const bool record = onEdit && t.state() == db::State::Edit && (!stamped || stamped(t));
        save->arm(t.database(), record ? gather(t, false) : std::nullopt);
    });
    table.afterPost.add(name, phase, [save](db::Table&) { save->saved(); });
    table.beforeDelete.add(name, phase, [=](db::Table& t) {
        save->arm(t.database(), onDelete ? gather(t, true) : std::nullopt);
    });
    table.afterDelete.add(name, phase, [save](db::Table&) { save->saved(); });
    ProtocolSave::bind(table, save);
    return save;
}

void removeFieldProtocol(db::Table& table) {
    const QString name = QString::fromLatin1(kProtocolRule);
    for (db::TableCheckEvent* e : {&table.beforePost, &table.beforeDelete})
        e->remove(name);
    for (db::TableAfterEvent* e : {&table.afterPost, &table.afterDelete})
        e->remove(name);
    // bind() registers two names per error event, so both have to go.
    for (db::TableErrorEvent* e : {&table.onPostError, &table.onDeleteError}) {
        e->remove(name);
        e->remove(name + QStringLiteral(".resume"));
    }
}

}  // namespace vx::core
