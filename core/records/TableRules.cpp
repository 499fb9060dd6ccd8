/*
 * Installs the shared rules on a table's events, each under its own fixed name. Stamps and the
 * link check run before a save or deletion goes through, the key message after a save has failed.
 * The change protocol adds a second cursor on the same table, which opens and closes along with
 * it. Every installer returns the same object, so calls can be chained.
 */
#include "core/records/TableRules.h"

#include "core/protocol/ProtocolSave.h"
#include "core/records/AuditStamp.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <memory>

namespace vx::core {

namespace {

QString name(const char* rule) {
    return QString::fromLatin1(rule);
}

}  // namespace

void duplicateKeyPostError(db::Table&, const db::DbError& error, db::ErrorAction& action) {
    // Other errors leave with their action unchanged, for whatever handler follows.
    if (error.code() != db::ErrorCode::KeyViolation)
        return;
    ui::showError(QStringLiteral("Es existiert bereits ein Eintrag mit dieser Kennung!"));
    action = db::ErrorAction::Abort;
}

TableRules& TableRules::auditStamps() {
    table_.onNewRecord.add(name(rule::Audit), db::RulePhase::Stamp, &SetNewUser);
    return editStamp();
}

TableRules& TableRules::editStamp() {
    table_.beforePost.add(name(rule::Audit), db::RulePhase::Stamp, &SetEditUser);
    return *this;
}

TableRules& TableRules::linkCheck(RecordKind kind, LinkCheck check) {
    const int code = recordKindCode(kind);
    table_.beforeDelete.add(name(rule::Links), db::RulePhase::Check,
                            [code, check = std::move(check)](db::Table& t) {
                                // Aborted carries no text because the check has already shown its
                                // own message. An empty check never refuses.
                                if (check && check(code, t))
                                    throw db::Aborted();
                            });
    return *this;
}

TableRules& TableRules::duplicateKeyMessage() {
    table_.onPostError.add(name(rule::PostError), db::ErrorPhase::Decide, &duplicateKeyPostError);
    return *this;
}

TableRules& TableRules::changeProtocol(RecordKind kind, const FieldProtocol& protocol,
                                       ChangeProtocolOptions options) {
    // The comparison cursor lives as long as the handlers that use it.
    auto comparison =
        std::make_shared<db::Table>(table_.database(), table_.objectName() + QStringLiteral("Vgl"));
    comparison->setTableName(table_.tableName());
    db::Table* cmp = comparison.get();
    // It follows the table's folder, which changes with the client.
    table_.afterOpen.add(name(rule::Comparison), db::RulePhase::After,
                         [comparison](db::Table& self) {
                             // Closed first, because the cursor may still be open on the folder of
                             // the previous client.
                             comparison->close();
                             comparison->setFolder(self.folder());
                             comparison->open();
                         });
    table_.afterClose.add(name(rule::Comparison), db::RulePhase::Protocol,
                          [comparison](db::Table&) { comparison->close(); });
    // A table that is already open will not fire afterOpen for this opening, so the cursor is
    // opened here.
    if (table_.isOpen()) {
        cmp->setFolder(table_.folder());
        cmp->open();
    }
    // The protocol gets the cursor as a plain reference; keepAlive passes it the shared owner as
    // well.
    installFieldProtocol(table_, recordKindCode(kind), *cmp, protocol, options.onEdit,
                         options.onDelete, std::move(options.stamped), std::move(options.leaveOut))
        ->keepAlive(comparison);
    return *this;
}

TableRules& TableRules::removeChangeProtocol() {
    // The protocol goes first, since it reads through the cursor that the two handlers below open
    // and close.
    removeFieldProtocol(table_);
    const QString comparison = name(rule::Comparison);
    table_.afterOpen.remove(comparison);
    table_.afterClose.remove(comparison);
    return *this;
}

}  // namespace vx::core
