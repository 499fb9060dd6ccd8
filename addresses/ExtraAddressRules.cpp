/*
 * Attaches the behaviour of additional addresses to the events of TZusatzadressen and takes it off
 * again when the object goes. After install the table drives the class: a new record gets its
 * owning address, the start of an insert or edit notes the phone text, the save checks the right
 * and compares that text, and the finished save writes the phone index. A deletion passes its
 * checks before the index entries go. User rights and list texts are read through cursors the
 * object keeps for itself.
 */
#include "addresses/ExtraAddressRules.h"

#include "addresses/AddressDetailLink.h"
#include "addresses/DetailPhoneIndex.h"
#include "addresses/PhoneNumbers.h"
#include "addresses/RecordRight.h"
#include "core/datamodule/TDatenModul.h"
#include "core/protocol/RecordKind.h"
#include "core/records/AuditStamp.h"
#include "core/records/OwnCursor.h"
#include "core/records/TableRules.h"
#include "core/settings/Switches.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "shell/lists/InputLists.h"

#include <tuple>

namespace vx::addresses {

namespace {

using db::Field;
using db::Table;

const QString kExtraAddressRulesRule = QStringLiteral("addresses.extra");
constexpr int kExtraKind = core::recordKindCode(core::RecordKind::Zusatzadresse);
// Input-list kinds of the type and of the federal state.
constexpr int kTypListe = 5;
constexpr int kBundeslandListe = 2;

Field& extraAddressRulesField(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

}  // namespace

// Both start empty and are kept between calls: benutzer serves the right check, listen the texts
// of type and federal state.
struct ExtraAddressRules::Cursors {
    std::unique_ptr<Table> benutzer, listen;
};

// The protocol may still be null after the fallback to the data module; install and the destructor
// then both leave the change protocol out.
ExtraAddressRules::ExtraAddressRules(TDatenModul& dm, const core::FieldProtocol* protocol)
    : dm_(dm),
      protocol_(protocol ? protocol : dm.fieldProtocol()),
      phones_(std::make_unique<DetailPhoneIndex>(dm, TelefonZusatzadresse)),
      cursors_(std::make_unique<Cursors>()) {}

// The handlers added by install capture this, so they have to leave the table before the object
// does. The audit rule goes under its own name, because auditStamps added it and not this class.
// Nothing is done when the data module no longer has the table.
ExtraAddressRules::~ExtraAddressRules() {
    if (Table* t = dm_.TZusatzadressen) {
        for (auto* e : {&t->onNewRecord, &t->beforePost, &t->beforeDelete, &t->onCalcFields})
            e->remove(kExtraAddressRulesRule);
        for (auto* e : {&t->afterInsert, &t->afterEdit, &t->afterPost})
            e->remove(kExtraAddressRulesRule);
        for (auto* e : {&t->onNewRecord, &t->beforePost})
            e->remove(QString::fromLatin1(core::rule::Audit));
        if (protocol_)
            core::TableRules(*t).removeChangeProtocol();
    }
}

// Requires TZusatzadressen to exist, unlike the destructor, which tests for it.
void ExtraAddressRules::install() {
    Table& t = *dm_.TZusatzadressen;
    core::TableRules(t).auditStamps();
    t.onNewRecord.add(kExtraAddressRulesRule, db::RulePhase::Check,
                      [this](Table& r) { newRecord(r); });
    t.afterInsert.add(kExtraAddressRulesRule, db::RulePhase::After,
                      [this](Table& r) { snapshot(r, true); });
    t.afterEdit.add(kExtraAddressRulesRule, db::RulePhase::After,
                    [this](Table& r) { snapshot(r, false); });
    t.beforePost.add(kExtraAddressRulesRule, db::RulePhase::Check,
                     [this](Table& r) { beforePost(r); });
    t.afterPost.add(kExtraAddressRulesRule, db::RulePhase::After,
                    [this](Table& r) { afterPost(r); });
    t.beforeDelete.add(kExtraAddressRulesRule, db::RulePhase::Check,
                       [this](Table& r) { beforeDelete(r); });
    t.onCalcFields.add(kExtraAddressRulesRule, db::RulePhase::Check,
                       [this](Table& r) { calcFields(r); });
    // A field that already exists is kept, so installing the rules on the same table again does
    // not add it twice. The lookup fields below follow the same rule and are left out when their
    // source table is absent.
    for (const char* name : {"Typ", "Bundesland"}) {
        if (!t.findField(QString::fromLatin1(name)))
            t.addCalculatedField(QString::fromLatin1(name), db::FieldType::String, 40);
    }
    if (dm_.TLaender && !t.findField(QStringLiteral("Land")))
        t.addLookupField(QStringLiteral("Land"), db::FieldType::String, 40,
                         {dm_.TLaender, QStringLiteral("LandIDa"), QStringLiteral("IDa"),
                          QStringLiteral("Bezeichnung")});
    struct Name {
        const char *field, *key;
    };
    for (const Name& n : {Name{"ErfasstBenutzerName", "ErfasstBenutzerID"},
                          Name{"GeaendertBenutzerName", "GeaendertBenutzerID"}}) {
        if (dm_.TBenutzerLink && !t.findField(QString::fromLatin1(n.field)))
            t.addLookupField(QString::fromLatin1(n.field), db::FieldType::String, 30,
                             {dm_.TBenutzerLink, QString::fromLatin1(n.key), QStringLiteral("ID"),
                              QStringLiteral("Name")});
    }
    // The switch is read inside the callback, so a change of EditStamped after install still
    // counts.
    if (protocol_)
        core::TableRules(t).changeProtocol(
            core::RecordKind::Zusatzadresse, *protocol_,
            {true, true, [](Table&) { return core::auditSwitch().EditStamped; }});
    linkToAddress(dm_, t);
}

// The preset goes before the current address. With neither, for instance while TAdressen is closed
// or empty, AdresseID is left untouched.
void ExtraAddressRules::newRecord(Table& t) {
    int adresse = preset_;
    if (adresse < 1 && dm_.TAdressen && dm_.TAdressen->isOpen() && !dm_.TAdressen->isEmpty())
        adresse = dm_.TAdressen->fieldByName(QStringLiteral("ID")).asInteger();
    if (adresse > 0)
        extraAddressRulesField(t, "AdresseID").setValue(adresse);
}

void ExtraAddressRules::snapshot(Table& t, bool inserting) {
    phones_->snapshot(t, inserting);
}

void ExtraAddressRules::checkRight() {
    checkRecordRight(dm_, cursors_->benutzer);
}

// checkRight returns nothing, so it can refuse only by an exception, which then ends the save
// before the phone text is compared.
void ExtraAddressRules::beforePost(Table& t) {
    checkRight();
    phones_->beforePost(t);
}

void ExtraAddressRules::afterPost(Table& t) {
    phones_->afterPost(t);
}

// The order matters: the index entries go last, so a deletion stopped by the right or by a link
// keeps them. Without a checkLinks hook no link is looked for. An exception from the index also
// leaves this handler.
void ExtraAddressRules::beforeDelete(Table& t) {
    checkRight();
    const int id = extraAddressRulesField(t, "ID").asInteger();
    if (const auto& links = dm_.hooks().checkLinks; links && links(kExtraKind, id))
        throw db::Aborted();
    phones_->remove(id);
}

// Reads through its own cursor, so working out a text does not move TELLink for its other users.
// An empty code needs no lookup and gives an empty text.
QString ExtraAddressRules::listText(int kind, const QString& code) {
    if (code.isEmpty() || !dm_.TELLink)
        return {};
    return shell::eingabeListeText(core::ownCursor(cursors_->listen, *dm_.TELLink), kind, code);
}

void ExtraAddressRules::calcFields(Table& t) {
    // Each entry names the field to fill, the field with the code and the input list to search.
    // Codes are trimmed first, so one of only blanks shows an empty text.
    for (const auto& [target, source, kind] : {std::tuple{"Typ", "TypIDa", kTypListe},
                                               {"Bundesland", "BundeslandIDa", kBundeslandListe}})
        extraAddressRulesField(t, target).setValue(
            listText(kind, extraAddressRulesField(t, source).asString().trimmed()));
}

}  // namespace vx::addresses
