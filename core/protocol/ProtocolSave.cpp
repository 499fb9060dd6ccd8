#include "core/protocol/ProtocolSave.h"

#include "platform/db/Database.h"
#include "platform/db/Table.h"

namespace vx::core {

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
        txn_.reset();
        throw;
    }
    txn_.reset();
}

void ProtocolSave::failed() {
    pending_.reset();
    txn_.reset();  // rolls back
}

void ProtocolSave::bind(db::Table& table, const std::shared_ptr<ProtocolSave>& save) {
    // The record was not written: nothing of the save may stay, and the handler's own message
    // comes after the rollback, never inside the transaction.
    auto wrap =
        [save](std::function<void(db::Table&, const db::DbError&, db::ErrorAction&)> inner) {
            return [save, inner](db::Table& t, const db::DbError& e, db::ErrorAction& action) {
                if (!save->armed()) {
                    if (inner)
                        inner(t, e, action);
                    return;
                }
                db::Database* db = save->db_;
                std::optional<PendingProtocol> pending = std::move(save->pending_);
                save->failed();
                if (inner)
                    inner(t, e, action);
                if (action == db::ErrorAction::Retry && db)
                    save->arm(*db, std::move(pending));
            };
        };
    table.onPostError = wrap(table.onPostError);
    table.onDeleteError = wrap(table.onDeleteError);
}

std::shared_ptr<ProtocolSave> installFieldProtocol(db::Table& table, int kind,
                                                   db::Table& comparison,
                                                   const FieldProtocol& protocol, bool onEdit,
                                                   bool onDelete,
                                                   std::function<bool(db::Table&)> stamped) {
    auto save = std::make_shared<ProtocolSave>(protocol);
    db::Table* cmp = &comparison;
    const FieldProtocol* p = &protocol;
    auto beforePost = table.beforePost;
    table.beforePost = [=](db::Table& t) {
        if (beforePost)
            beforePost(t);
        const bool record = onEdit && t.state() == db::State::Edit && (!stamped || stamped(t));
        save->arm(t.database(), record ? p->ProtokollChanging(kind, t, *cmp, false) : std::nullopt);
    };
    auto afterPost = table.afterPost;
    table.afterPost = [=](db::Table& t) {
        save->saved();
        if (afterPost)
            afterPost(t);
    };
    auto beforeDelete = table.beforeDelete;
    table.beforeDelete = [=](db::Table& t) {
        if (beforeDelete)
            beforeDelete(t);
        save->arm(t.database(),
                  onDelete ? p->ProtokollChanging(kind, t, *cmp, true) : std::nullopt);
    };
    auto afterDelete = table.afterDelete;
    table.afterDelete = [=](db::Table& t) {
        save->saved();
        if (afterDelete)
            afterDelete(t);
    };
    ProtocolSave::bind(table, save);
    return save;
}

}  // namespace vx::core
