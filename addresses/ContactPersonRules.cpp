/*
 * Hooks defaults, checks and follow-up writes into the events of TAnsprechpartner. When editing
 * starts, snapshot() notes the old birthday flag and the phone state. beforePost() then corrects
 * the record and prepares a birthday entry in pending_, and afterPost() hands it to the hook once
 * the save has succeeded. The phone index follows the same three steps through phones_.
 * beforeDelete() checks rights and links before it clears the phone entries and switches off the
 * birthday notice.
 */
#include "addresses/ContactPersonRules.h"

#include "addresses/AddressDetailLink.h"
#include "addresses/DetailPhoneIndex.h"
#include "addresses/PhoneNumbers.h"
#include "addresses/RecordRight.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/protocol/RecordKind.h"
#include "core/records/AuditStamp.h"
#include "core/records/OwnCursor.h"
#include "core/records/TableRules.h"
#include "core/settings/Switches.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::addresses {

namespace {

using db::Field;
using db::Table;

const QString kContactPersonRulesRule = QStringLiteral("addresses.contacts");
constexpr int kContactKind = core::recordKindCode(core::RecordKind::Ansprechpartner);
constexpr int kBirthdayCode = 2;

Field& contactPersonRulesField(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

}  // namespace

struct ContactPersonRules::Cursors {
    // Kept between calls for the rights check, apart from the table being edited.
    std::unique_ptr<Table> benutzer;
};

// protocol_ can end up null when the data module has none either, which is why it is tested before
// use.
ContactPersonRules::ContactPersonRules(TDatenModul& dm, ContactPersonHooks hooks,
                                       const core::FieldProtocol* protocol)
    : dm_(dm),
      hooks_(std::move(hooks)),
      protocol_(protocol ? protocol : dm.fieldProtocol()),
      phones_(std::make_unique<DetailPhoneIndex>(dm, TelefonAnsprechpartner)),
      cursors_(std::make_unique<Cursors>()) {}

// Each handler captures this, so it must leave the table before the object goes.
ContactPersonRules::~ContactPersonRules() {
    if (Table* t = dm_.TAnsprechpartner) {
        for (auto* e : {&t->onNewRecord, &t->beforePost, &t->beforeDelete})
            e->remove(kContactPersonRulesRule);
        for (auto* e : {&t->afterInsert, &t->afterEdit, &t->afterPost})
            e->remove(kContactPersonRulesRule);
        for (auto* e : {&t->onNewRecord, &t->beforePost})
            e->remove(QString::fromLatin1(core::rule::Audit));
        if (protocol_)
            core::TableRules(*t).removeChangeProtocol();
    }
}

void ContactPersonRules::install() {
    Table& t = *dm_.TAnsprechpartner;
    core::TableRules(t).auditStamps();
    t.onNewRecord.add(kContactPersonRulesRule, db::RulePhase::Check,
                      [this](Table& r) { newRecord(r); });
    // Insert and edit both take a snapshot, but only an edit has earlier values worth comparing.
    t.afterInsert.add(kContactPersonRulesRule, db::RulePhase::After,
                      [this](Table& r) { snapshot(r, true); });
    t.afterEdit.add(kContactPersonRulesRule, db::RulePhase::After,
                    [this](Table& r) { snapshot(r, false); });
    t.beforePost.add(kContactPersonRulesRule, db::RulePhase::Check,
                     [this](Table& r) { beforePost(r); });
    t.afterPost.add(kContactPersonRulesRule, db::RulePhase::After,
                    [this](Table& r) { afterPost(r); });
    t.beforeDelete.add(kContactPersonRulesRule, db::RulePhase::Check,
                       [this](Table& r) { beforeDelete(r); });
    // The lambda reads the switch when it is called, so its value is not fixed at install time.
    if (protocol_)
        core::TableRules(t).changeProtocol(
            core::RecordKind::Ansprechpartner, *protocol_,
            {true, true, [](Table&) { return core::auditSwitch().EditStamped; }});
    linkToAddress(dm_, t);
}

void ContactPersonRules::newRecord(Table& t) {
    int adresse = preset_;
    // A preset address comes first; the current address is asked only without one, and only when
    // the table is open and has a record.
    if (adresse < 1 && dm_.TAdressen && dm_.TAdressen->isOpen() && !dm_.TAdressen->isEmpty())
        adresse = dm_.TAdressen->fieldByName(QStringLiteral("ID")).asInteger();
    if (adresse > 0)
        contactPersonRulesField(t, "AdresseID").setValue(adresse);
    // The default comes from the record of the current Mandant; when the lookup finds nothing, the
    // field is left unset.
    const QVariantList m = dm_.TMandanten->lookup(QStringLiteral("ID"), {dm_.Mandant.ID},
                                                  QStringLiteral("KontaktForm"));
    if (!m.isEmpty())
        contactPersonRulesField(t, "KontaktForm").setValue(m.first());
    contactPersonRulesField(t, "Aktiv").setValue(true);
    for (const char* name :
         {"GeburtstagGeschaetzt", "GeburtstagMelden", "Mail", "EigeneAdresse", "PostAnAdresse"})
        contactPersonRulesField(t, name).setValue(false);
}

void ContactPersonRules::snapshot(Table& t, bool inserting) {
    // A new person counts as not reported before, so the flag alone decides whether an entry is
    // written.
    meldenBefore_ = !inserting && contactPersonRulesField(t, "GeburtstagMelden").asBoolean();
    // An entry left over from a save that failed is dropped here, so it cannot be written with the
    // next record.
    birthdayPending_ = false;
    phones_->snapshot(t, inserting);
}

void ContactPersonRules::checkRight() {
    checkRecordRight(dm_, cursors_->benutzer);
}

void ContactPersonRules::beforePost(Table& t) {
    checkRight();
    birthdayPending_ = false;
    const bool inserting = t.state() == db::State::Insert;
    if (core::switches().System.Geburtstag) {
        Field& melden = contactPersonRulesField(t, "GeburtstagMelden");
        // Without a date there is nothing to report, so the flag is cleared before the question
        // about inactive persons can come up.
        if (melden.asBoolean() && contactPersonRulesField(t, "Geburtstag").isNull())
            melden.setValue(false);
        if (melden.asBoolean() && !contactPersonRulesField(t, "Aktiv").asBoolean() &&
            !ui::askYesNo(QStringLiteral("Der Ansprechpartner ist inaktiv!\n"
                                         "Soll sein Geburtstag dennoch gemeldet werden?")))
            melden.setValue(false);
        // Written after the save, when the person has its number.
        birthdayPending_ = melden.asBoolean() || melden.asBoolean() != meldenBefore_;
        // With the flag on, an entry goes out at every save; with it off, only when it was on
        // before. On to off therefore passes the change along once, and off to off writes nothing.
        if (birthdayPending_)
            pending_ = birthday(t);
    }
    // A new inactive person is corrected, not refused: after the message the save goes on with
    // Aktiv set.
    if (inserting && !contactPersonRulesField(t, "Aktiv").asBoolean()) {
        ui::showError(QStringLiteral("Ein neuer Ansprechpartner darf nicht gleich inaktiv sein!"));
        contactPersonRulesField(t, "Aktiv").setValue(true);
    }
    // The phone index comes last and so sees the record with the corrections made above.
    phones_->beforePost(t);
}

ContactPersonRules::Birthday ContactPersonRules::birthday(Table& t) const {
    Birthday b;
    // 0 stands for a person not yet saved; afterPost() replaces it with the real number.
    b.id = t.state() == db::State::Insert ? 0 : contactPersonRulesField(t, "ID").asInteger();
    b.name = contactPersonRulesField(t, "Name").asString();
    b.adresse = contactPersonRulesField(t, "AdresseID").asString();
    b.tag = contactPersonRulesField(t, "Geburtstag").asDate();
    b.melden = contactPersonRulesField(t, "GeburtstagMelden").asBoolean();
    b.geschaetzt = contactPersonRulesField(t, "GeburtstagGeschaetzt").asBoolean();
    return b;
}

// Both hooks are optional. Without the first nothing happens at all, and the closing one runs only
// after an entry has been passed on.
void ContactPersonRules::writeBirthday(const Birthday& b) {
    if (!hooks_.postGeburtstag)
        return;
    hooks_.postGeburtstag(kBirthdayCode, b.id, b.name, b.adresse, b.tag, b.melden, b.geschaetzt);
    if (hooks_.geburtstageSchliessen)
        hooks_.geburtstageSchliessen();
}

void ContactPersonRules::afterPost(Table& t) {
    // A new person is still the record just saved, with the number its insert returned; no
    // other cursor is asked.
    if (birthdayPending_) {
        // Only a new person has 0 here; an edited one keeps the number taken before the save.
        if (pending_.id == 0)
            pending_.id = contactPersonRulesField(t, "ID").asInteger();
        writeBirthday(pending_);
    }
    // Cleared so that one save cannot pass the same entry on twice.
    birthdayPending_ = false;
    phones_->afterPost(t);
}

void ContactPersonRules::beforeDelete(Table& t) {
    checkRight();
    const int id = contactPersonRulesField(t, "ID").asInteger();
    // Links are checked before anything is removed, so a person still in use keeps the phone
    // entries.
    if (const auto& links = dm_.hooks().checkLinks; links && links(kContactKind, id))
        throw db::Aborted();
    // A refusal of the phone index passes on and keeps the person.
    phones_->remove(id);
    if (core::switches().System.Geburtstag && !contactPersonRulesField(t, "Geburtstag").isNull() &&
        contactPersonRulesField(t, "GeburtstagMelden").asBoolean()) {
        // The entry is built while the record can still be read. It carries the person's data with
        // the flag off, whatever the record says, and goes out at once because no later step here
        // follows a delete.
        Birthday b = birthday(t);
        b.melden = false;
        writeBirthday(b);
    }
}

}  // namespace vx::addresses
