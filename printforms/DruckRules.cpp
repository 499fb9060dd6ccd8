/*
 * Keeps print definitions and their entries together: a new entry needs a stored definition with a
 * key, and deleting a definition takes its entries along. The two tables are joined by the
 * definition's IDa, which an entry holds as DruckIDa. install() attaches the handlers;
 * EintragMerken and AusdruckeUebernehmen then carry entries from one definition to another by
 * appending through the same entry table, so the copies pass these handlers too. Counting, bulk
 * deletion and numbering use separate cursors, which need not move the one the user sees.
 */
#include "printforms/DruckRules.h"

#include "core/protocol/RecordKind.h"
#include "core/records/TableRules.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"

#include <memory>

namespace vx::printforms {

namespace {

const QString kDruckRulesRule = QStringLiteral("Druck");

QString key(db::Table& t) {
    return t.fieldByName(QStringLiteral("IDa")).asString();
}

// An entry's own fields, copied by a take-over; keys and audit fields come from the rules.
bool copied(const QString& name) {
    // DruckIDa must stay out, or a copy would land under its old definition again. Position stays
    // out so that the copy arrives blank and afterPost numbers it anew.
    static const QStringList own{"ID",
                                 "Position",
                                 "DruckIDa",
                                 "ErfasstBenutzerID",
                                 "ErfasstDatum",
                                 "GeaendertBenutzerID",
                                 "GeaendertDatum"};
    return !own.contains(name);
}

}  // namespace

DruckRules::DruckRules(db::Table& druck, db::Table& positionen, DruckHooks hooks)
    : druck_(druck), positionen_(positionen), hooks_(std::move(hooks)) {}

DruckRules::~DruckRules() {
    for (auto* e : {&druck_.beforeDelete, &positionen_.beforeInsert, &positionen_.onNewRecord,
                    &positionen_.beforePost})
        e->remove(kDruckRulesRule);
    positionen_.afterPost.remove(kDruckRulesRule);
    if (protocol_) {
        core::TableRules(druck_).removeChangeProtocol();
        core::TableRules(positionen_).removeChangeProtocol();
    }
}

int DruckRules::entryCount(const QString& druckKey) const {
    const std::unique_ptr<db::Table> t = ownCursor(positionen_);
    // The range applies to the fields of the active index, so the index comes first. Equal lower
    // and upper keys keep just this definition's entries.
    t->setIndexName(QStringLiteral("DruckIdx"));
    t->setRange({druckKey}, {druckKey});
    return int(t->recordCount());
}

void DruckRules::deleteEntries(const QString& druckKey) {
    const std::unique_ptr<db::Table> t = ownCursor(positionen_);
    t->setIndexName(QStringLiteral("DruckIdx"));
    t->setRange({druckKey}, {druckKey});
    // One transaction spans the whole list, so the entries go together or stay together.
    db::Transaction tx(t->database());
    // No next() here: after a deletion the cursor already stands on the following entry, and a
    // further step would skip it.
    for (t->first(); !t->eof();)
        t->deleteRecord();
    tx.commit();
    // The visible list is another cursor and would still show the deleted entries.
    positionen_.refresh();
}

void DruckRules::install() {
    // Without a hook the answer is false, which lets the delete go ahead.
    const auto links = [this](int kind, db::Table& r) {
        return hooks_.checkLinks && hooks_.checkLinks(kind, r);
    };
    core::TableRules(druck_).linkCheck(core::RecordKind::Druck, links);
    core::TableRules(positionen_).auditStamps().linkCheck(core::RecordKind::DruckPosition, links);
    if (protocol_) {
        core::TableRules(druck_).changeProtocol(core::RecordKind::Druck, *protocol_);
        core::TableRules(positionen_).changeProtocol(core::RecordKind::DruckPosition, *protocol_);
    }
    // After the link check: a refused delete keeps the definition's entries.
    druck_.beforeDelete.add(kDruckRulesRule, db::RulePhase::Stamp,
                            [this](db::Table& t) { deleteEntries(key(t)); });
    // An entry needs a stored definition to point to, so one still being edited is posted first;
    // if that post is refused, its exception also stops the new entry. Only afterwards are the
    // definition and its key checked.
    positionen_.beforeInsert.add(kDruckRulesRule, db::RulePhase::Check, [this](db::Table&) {
        if (druck_.state() == db::State::Edit || druck_.state() == db::State::Insert)
            druck_.post();
        if (!druck_.isOpen() || druck_.isEmpty() || key(druck_).isEmpty()) {
            ui::showInformation(QStringLiteral("Legen Sie zuerst einen Druck an!"));
            throw db::Aborted();
        }
    });
    // Relies on beforeInsert having made sure of the definition's key. The flags start as false,
    // not blank.
    positionen_.onNewRecord.add(kDruckRulesRule, db::RulePhase::Check, [this](db::Table& t) {
        t.fieldByName(QStringLiteral("DruckIDa")).setValue(key(druck_));
        for (const char* flag : {"RechnungsKopie", "Inaktiv", "AndereAusrichtung"})
            t.fieldByName(QString::fromLatin1(flag)).setValue(false);
    });
    // The option wins: after the message the copy flag is cleared and the save carries on, since
    // nothing is thrown.
    positionen_.beforePost.add(kDruckRulesRule, db::RulePhase::Check, [](db::Table& t) {
        db::Field& kopie = t.fieldByName(QStringLiteral("RechnungsKopie"));
        if (kopie.asBoolean() && !t.fieldByName(QStringLiteral("OptionIDa")).asString().isEmpty()) {
            ui::showError(
                QStringLiteral("Eine Druckposition kann nicht zugleich als "
                               "Rechnungskopie gekennzeichnet sein und eine "
                               "Druck-Option enthalten!"));
            kopie.setValue(false);
        }
    });
    // An entry saved with ID 57 and no Position gets Position 57; a Position already given is
    // kept.
    positionen_.afterPost.add(kDruckRulesRule, db::RulePhase::After, [](db::Table& t) {
        if (!t.fieldByName(QStringLiteral("Position")).isNull())
            return;
        // Saved once more past the rules: the number is the record's own.
        const int id = t.fieldByName(QStringLiteral("ID")).asInteger();
        const std::unique_ptr<db::Table> own = ownCursor(t);
        if (own->locate(QStringLiteral("ID"), {id})) {
            own->edit();
            own->fieldByName(QStringLiteral("Position")).setValue(id);
            own->post();
        }
        // The number was written through another cursor, so the shown record has to be read again.
        t.refreshRecord();
    });
}

// Stores just the key, so a later take-over copies the entries as they stand then. A refusal
// leaves an earlier remembered key in place.
bool DruckRules::EintragMerken() {
    if (!druck_.isOpen() || druck_.isEmpty() || entryCount(key(druck_)) == 0) {
        ui::showInformation(
            QStringLiteral("Definieren Sie für diesen Druck erst die Ausdrucke, "
                           "bevor Sie ihn für die Übernahmen merken!"));
        return false;
    }
    remembered_ = key(druck_);
    return true;
}

bool DruckRules::AusdruckeUebernehmen() {
    const QString target = key(druck_);
    // Nothing remembered or no current key ends quietly, without a message.
    if (remembered_.isEmpty() || target.isEmpty())
        return false;
    // Copying onto itself would append to the very range the loop below reads.
    if (target == remembered_) {
        ui::showInformation(
            QStringLiteral("Die Ausdrucke können nicht auf sich selbst kopiert werden!"));
        return false;
    }
    if (const int present = entryCount(target); present > 0) {
        const QString question = QStringLiteral("Für diese Belegdruck-Definition sind bereits ") +
                                 QString::number(present) +
                                 QStringLiteral(" Ausdrucke hinterlegt!\nMöchten Sie die von \"") +
                                 remembered_ + QStringLiteral("\" hinzufügen?");
        if (!ui::askYesNo(question))
            return false;
    }
    const std::unique_ptr<db::Table> source = ownCursor(positionen_);
    source->setIndexName(QStringLiteral("DruckIdx"));
    source->setRange({remembered_}, {remembered_});
    for (source->first(); !source->eof(); source->next()) {
        // append() makes the handlers set DruckIDa to the current definition and the flags to
        // false; the source values then replace the flags, and post() runs the checks and the
        // numbering on the finished entry.
        positionen_.append();
        for (const db::Field* f : source->fields())
            if (!f->isCalculated() && copied(f->fieldName()))
                if (db::Field* to = positionen_.findField(f->fieldName()))
                    to->setValue(f->value());
        positionen_.post();
    }
    return true;
}

}  // namespace vx::printforms
