/*
 * Attaches the rules of an address record to the events of TAdressen and keeps what belongs to the
 * record in step. Entering insert or edit stores the old values in state_; beforePost checks the
 * record, fills derived fields and notes what changed, and afterPost writes birthdays and index
 * entries from those notes. The transaction opens late in beforePost and ends in afterPost; a
 * deletion opens it in beforeDelete and commits in afterDelete. Numbers drawn from the counters
 * stay pending in state_ until a post keeps them or a cancel returns them.
 */
#include "addresses/AddressRules.h"

#include "addresses/AddressTexts.h"
#include "addresses/DuplicateKey.h"
#include "addresses/IndexSearchTexts.h"
#include "addresses/IndexTexts.h"
#include "addresses/PhoneNumbers.h"
#include "addresses/RecordRight.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/protocol/RecordKind.h"
#include "core/records/AuditStamp.h"
#include "core/records/BelegGruppen.h"
#include "core/records/NumberRanges.h"
#include "core/records/OwnCursor.h"
#include "core/records/SaveTransaction.h"
#include "core/records/TableRules.h"
#include "core/schema/FieldCaptions.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "core/tools/NumberText.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DialogService.h"

#include <tuple>

namespace vx::addresses {

namespace {

using db::Field;
using db::Table;

constexpr int kAdresseKind = core::recordKindCode(core::RecordKind::Adresse);
const QString kRule = QStringLiteral("addresses");
// The save's transaction, in the protocol phase.
const QString kSaveRule = QStringLiteral("addresses.save");

Field& field(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

QString text(Table& t, const char* name) {
    return field(t, name).asString();
}

// The fields a save needs, in the order they are asked for.
constexpr const char* kRequired[] = {"Name1", "WaehrungIDa", "SpracheIDa"};

const core::SystemSwitches& sys() {
    return core::switches().System;
}

bool phoneIndexOn() {
    return sys().TelefonIndex;
}

// Removes the rows of `t` whose leading index fields are `key`, except those `keep` says.
void deleteRows(Table& t, const QVariantList& key, const std::function<bool(Table&)>& keep = {}) {
    // The key is matched against the leading fields of the index the cursor stands on, so the
    // caller has to choose a fitting index first.
    t.setRange(key, key);
    t.first();
    while (!t.eof()) {
        // `keep` is asked while the row still exists, so a caller can also use it to read the row
        // just before it goes, as deleteAttached() does for the phone numbers.
        if (keep && keep(t)) {
            t.next();
            continue;
        }
        // No next() after a deletion: the following row moves up under the cursor, and a further
        // step would skip it.
        t.deleteRecord();
    }
    t.cancelRange();
}

}  // namespace

// The cursors of the rules' own reads and cascades.
struct AddressRules::Cursors {
    // One cursor per purpose. Einkaufsverbaende() puts an index and a range on `verbaende`;
    // AdresseText(), which calcFields() calls, reads through `adressen` and is not narrowed by
    // them, although both are modelled on TAdressenLink.
    std::unique_ptr<Table> benutzer, belege, adressen, verbaende, listen, stichworte,
        ansprechpartner, zusatzadressen, bankverbindungen;
};

AddressRules::AddressRules(TDatenModul& dm, AddressHooks hooks, const core::FieldProtocol* protocol)
    : dm_(dm),
      hooks_(std::move(hooks)),
      indexes_(std::make_unique<IndexUpdates>(*dm.TAdressenIndex, *dm.TTelefonIndex)),
      cursors_(std::make_unique<Cursors>()),
      protocol_(protocol ? protocol : dm.fieldProtocol()) {}

AddressRules::~AddressRules() {
    // Taken down first, while the table and the other members it was set up with still exist.
    save_.reset();
    core::DatenModulHooks& h = dm_.hooks();
    // These hooks and the table rules below hold lambdas, most of which capture this object; one
    // left behind would call into a destroyed instance.
    h.phoneSnapshot = {};
    h.updatePhoneIndex = nullptr;
    detachIndexTexts();
    if (Table* t = dm_.TAdressen) {
        for (auto* e : {&t->onNewRecord, &t->beforePost, &t->beforeDelete, &t->onCalcFields})
            e->remove(kRule);
        t->beforePost.remove(kSaveRule);
        // The shared rules installed with them.
        for (auto* e : {&t->onNewRecord, &t->beforePost})
            e->remove(QString::fromLatin1(core::rule::Audit));
        t->onPostError.remove(QString::fromLatin1(core::rule::PostError));
        for (auto* e : {&t->afterInsert, &t->afterEdit, &t->afterPost, &t->afterCancel,
                        &t->afterDelete, &t->afterOpen})
            e->remove(kRule);
        // Only a protocol that install() really added is removed.
        if (protocolInstalled_)
            core::TableRules(*t).removeChangeProtocol();
    }
}

void AddressRules::install() {
    // Requires TAdressen to exist. The phases matter as much as the events: on beforePost the
    // checks run in phase Check and beginSave() in phase Protocol, so a save refused by a check
    // has opened no transaction.
    Table& t = *dm_.TAdressen;
    core::TableRules(t).auditStamps().duplicateKeyMessage();
    t.onNewRecord.add(kRule, db::RulePhase::Check, [this](Table& r) { newRecord(r); });
    t.afterInsert.add(kRule, db::RulePhase::After, [this](Table& r) { snapshot(r, true); });
    t.afterEdit.add(kRule, db::RulePhase::After, [this](Table& r) { snapshot(r, false); });
    t.beforePost.add(kRule, db::RulePhase::Check, [this](Table& r) { beforePost(r); });
    // The save's transaction opens after every question and refusal, before the protocol's.
    t.beforePost.add(kSaveRule, db::RulePhase::Protocol, [this](Table&) { beginSave(); });
    t.afterPost.add(kRule, db::RulePhase::After, [this](Table& r) { afterPost(r); });
    t.afterCancel.add(kRule, db::RulePhase::After, [this](Table& r) { afterCancel(r); });
    t.beforeDelete.add(kRule, db::RulePhase::Check, [this](Table& r) { beforeDelete(r); });
    t.afterDelete.add(kRule, db::RulePhase::After, [this](Table&) { commitSave(); });
    t.onCalcFields.add(kRule, db::RulePhase::Check, [this](Table& r) { calcFields(r); });
    const auto required = [](Table& r) {
        for (const char* name : kRequired)
            field(r, name).setRequired(true);
    };
    // A table that is opened later gets the required flags on opening; one that is open already
    // has missed that event and gets them at once.
    t.afterOpen.add(kRule, db::RulePhase::After, required);
    if (t.isOpen())
        required(t);
    for (const auto& [name, type, size] : {std::tuple{"Typ", db::FieldType::String, 40},
                                           {"Status", db::FieldType::String, 30},
                                           {"Bundesland", db::FieldType::String, 40},
                                           {"Sprache", db::FieldType::String, 50},
                                           {"Kennung1Text", db::FieldType::String, 50},
                                           {"Kennung2Text", db::FieldType::String, 50},
                                           {"EKVBAdresse", db::FieldType::String, 120},
                                           {"Name1Umgestellt", db::FieldType::String, 45},
                                           {"Mark", db::FieldType::Smallint, 0}}) {
        // An existing field of that name is kept, so a field defined elsewhere or added by an
        // earlier call is not created twice.
        if (!t.findField(QString::fromLatin1(name)))
            t.addCalculatedField(QString::fromLatin1(name), type, size);
    }
    if (protocol_) {
        core::TableRules(t).changeProtocol(
            core::RecordKind::Adresse, *protocol_,
            {true, true, [](Table&) { return core::auditSwitch().EditStamped; }});
        protocolInstalled_ = true;
    }
    // After the protocol's: its savepoint goes first, then the save it lies in.
    save_ = std::make_unique<core::SaveTransaction>(t, kRule);

    // The employee rules keep the employees' numbers in the phone index through these.
    core::DatenModulHooks& h = dm_.hooks();
    // The employee rules take a snapshot of the numbers through the first hook and hand the new
    // text to the second. The second passes 0 where the address rules pass AdressMandantID.
    h.phoneSnapshot = [](Table& benutzer) {
        return SammleTelefonNummern(benutzer, TelefonMitarbeiter);
    };
    h.updatePhoneIndex = [this](int id, const QString& phones, bool added) {
        indexes_->UpdateTelefonIndex(added ? IndexNeu : IndexAendern, TelefonMitarbeiter, 0, id,
                                     phones);
    };
}

void AddressRules::newRecord(Table& t) {
    // The values come back in the order of the names in the lookup string, and `fromClient` must
    // list the same names in the same order. When no client row is found the list is empty and the
    // loop sets nothing.
    const QVariantList m = dm_.TMandanten->lookup(
        QStringLiteral("ID"), {dm_.Mandant.ID},
        QStringLiteral("LandIDa;BruttoPreise;KontaktForm;WaehrungIDa;SpracheIDa"));
    const char* fromClient[] = {"LandIDa", "BruttoPreise", "KontaktForm", "WaehrungIDa",
                                "SpracheIDa"};
    for (int i = 0; i < m.size(); ++i)
        field(t, fromClient[i]).setValue(m[i]);
    field(t, "RabatteAufBelegen").setValue(true);
    // Set explicitly so that a new record stores false and 0 in these fields rather than null.
    for (const char* name :
         {"GeburtstagGeschaetzt", "GeburtstagMelden", "GeburtstagGeschaetzt2", "GeburtstagMelden2",
          "MahnungsTextDruck", "OhneMehrwertsteuer", "Liefersperre", "Mahnstopp",
          "LieferantenEKwieVK", "Mail", "NieAnschreiben", "RechnungsKopie", "VorSummenSkonto",
          "SammelRechnung", "SammelAbbuchung", "SammelAbbuchungListe", "LastschriftSperre",
          "Ratenzahler", "RateAutomatisch"})
        field(t, name).setValue(false);
    for (const char* name : {"KeineKuvertix", "BelegeOnline", "PreisStaffel", "LastschriftArt"})
        field(t, name).setValue(0);
}

void AddressRules::snapshot(Table& t, bool inserting) {
    // Resets the state for a new round of editing. A pending address number survives when an
    // existing record is edited but not when a new one starts, and the keyword being deleted
    // survives both, since it belongs to a running deletion.
    const int drawn = inserting ? 0 : state_.adresseGezogen;
    const int stichwort = state_.stichwortInLoeschung;
    state_ = {};
    state_.adresseGezogen = drawn;
    state_.stichwortInLoeschung = stichwort;
    // For a new record the old names and phone numbers stay empty; afterPost() reads that as a new
    // index entry instead of a changed one.
    if (inserting)
        return;
    state_.mahnstopp = field(t, "Mahnstopp").asBoolean();
    state_.geburtstagMelden = field(t, "GeburtstagMelden").asBoolean();
    state_.geburtstagMelden2 = field(t, "GeburtstagMelden2").asBoolean();
    state_.name1 = text(t, "Name1");
    state_.name2 = text(t, "Name2");
    state_.belegeOnline = field(t, "BelegeOnline").asInteger() == 1;
    if (phoneIndexOn())
        state_.telefon = SammleTelefonNummern(t, TelefonAdresse);
}

void AddressRules::checkRight() {
    checkRecordRight(dm_, cursors_->benutzer);
}

void AddressRules::checkRequired(Table& t) {
    // Before anything is drawn or written: a refused save leaves nothing behind.
    std::vector<Field*> needed;
    // The fields are collected first and tested in this order. With Name1 and SpracheIDa both
    // null, the message names Name1 and the second is reported at the next attempt.
    for (const char* name : kRequired)
        needed.push_back(&field(t, name));
    Field& id = field(t, "ID");
    // ID counts only when the table demands it. Otherwise it may be null here, and beforePost()
    // draws a number for it afterwards.
    if (id.required())
        needed.push_back(&id);
    for (Field* f : needed) {
        if (f->isNull())
            throw db::DbError(db::ErrorCode::RequiredMissing,
                              core::schema::requiredFieldMessage(t.tableName(), *f), t.tableName());
    }
}

void AddressRules::beforePost(Table& t) {
    // Right and required fields come before the first number is drawn, so a refusal here uses up
    // nothing.
    checkRight();
    checkRequired(t);
    Field& id = field(t, "ID");
    // Holds the address number only if the flag differs from the snapshot and the record already
    // had a number; -1 stands for nothing to report, so a new address without an ID is never
    // reported.
    state_.mahnstoppAdresse =
        field(t, "Mahnstopp").asBoolean() != state_.mahnstopp && !id.isNull() ? id.asInteger() : -1;
    if (id.isNull()) {
        // An empty counter refuses the save: the record stays in edit, no number -1 is kept.
        const int n = dm_.numberRanges()->NummerVergeben(core::NummerZiehen, core::NummernStamm, 1,
                                                         core::Clock::today());
        if (n < 0)
            throw db::Aborted();
        id.setValue(n);
        // Remembered as pending: afterPost() clears it once the record is stored, and
        // afterCancel() returns it to the counter.
        state_.adresseGezogen = n;
    }
    // If 10020 was drawn and the user then typed 10500 over it, 10020 goes back to counter 2. A
    // drawn number still standing in the field stays pending until afterPost(). The payables
    // account below works the same way with counter 3.
    if (state_.debitorGezogen > 0 &&
        field(t, "DebitorenKonto").asInteger() != state_.debitorGezogen)
        giveBack(2, state_.debitorGezogen);
    if (state_.kreditorGezogen > 0 &&
        field(t, "KreditorenKonto").asInteger() != state_.kreditorGezogen)
        giveBack(3, state_.kreditorGezogen);
    // Computed at each save from the current field values, so the stored key follows changes to
    // the address.
    field(t, "DoppeltIndex").setValue(AdresseDoppeltSchluessel(t, dm_.Mandant.DoppeltIndexHausNr));
    // An address of group E is itself a purchasing association and therefore keeps no link to one.
    if (text(t, "GruppeIDa") == u"E")
        field(t, "EKVBID").clear();
    Field& rabatt = field(t, "Rabatt");
    // Tiny and negative discounts are stored as null: 0.005 is cleared, while 0.01 passes and is
    // rounded to the client's number of decimals.
    if (rabatt.asFloat() <= 0.009)
        rabatt.clear();
    else
        rabatt.setValue(core::RundeWert(dm_.Mandant.NachKommaRabatt, rabatt.asFloat()));
    // Cleared before the switch is asked, so that with the birthday feature off writeBirthdays()
    // finds nothing to do.
    state_.geburtstag1 = state_.geburtstag2 = false;
    if (sys().Geburtstag)
        birthdays(t);
    // Not a refusal: the user is told, BruttoPreise is switched off and the save goes on.
    if (field(t, "BruttoPreise").asBoolean() && field(t, "VorSummenSkonto").asBoolean()) {
        ui::showError(
            QStringLiteral("Vor-Summen-Skonto ist nicht in Verbindung mit Bruttopreisen erlaubt!\n"
                           "Es wird auf Nettopreise umgeschaltet."));
        field(t, "BruttoPreise").setValue(false);
    }
    // From here on the ID is certain to be set, drawn above if it was null. The notes that follow
    // use 0 for nothing to do and the address number otherwise.
    const int adresse = id.asInteger();
    state_.neuName1 = text(t, "Name1");
    state_.neuName2 = text(t, "Name2");
    state_.namenAdresse =
        state_.neuName1 == state_.name1 && state_.neuName2 == state_.name2 ? 0 : adresse;
    // Reset first, so that a number from an earlier save does not linger while the phone index is
    // switched off.
    state_.telefonAdresse = 0;
    if (phoneIndexOn()) {
        state_.neuTelefon = SammleTelefonNummern(t, TelefonAdresse);
        state_.telefonAdresse = state_.neuTelefon != state_.telefon ? adresse : 0;
    }
    // Set only while the contracts feature is on and the editor reports that it is showing;
    // afterPost() passes the value on even when it is 0.
    state_.vertragAdresse =
        sys().Vertraege && hooks_.editorShowing && hooks_.editorShowing() ? adresse : 0;
    if (hooks_.datensatzMerken)
        hooks_.datensatzMerken(adresse);
    state_.letzteAdresse = adresse;
}

void AddressRules::birthdays(Table& t) {
    // Without the salutation for couples there is no second person, so a leftover second date is
    // dropped before the flags are examined.
    if (!sys().PaarAnrede && !field(t, "Geburtstag2").isNull())
        field(t, "Geburtstag2").clear();
    for (const auto& [melden, tag] :
         {std::pair{"GeburtstagMelden", "Geburtstag"}, {"GeburtstagMelden2", "Geburtstag2"}}) {
        // A reminder without a date cannot be kept, so the flag is taken back.
        if (field(t, melden).asBoolean() && field(t, tag).isNull())
            field(t, melden).setValue(false);
    }
    const bool m1 = field(t, "GeburtstagMelden").asBoolean();
    const bool m2 = field(t, "GeburtstagMelden2").asBoolean();
    // True when the reminder is on or has just been switched off. Old true and new false gives
    // true, so the row is written once more with the flag off; false before and after gives false
    // and nothing is written.
    state_.geburtstag1 = m1 || m1 != state_.geburtstagMelden;
    state_.geburtstag2 = m2 || m2 != state_.geburtstagMelden2;
}

void AddressRules::writeBirthdays(Table& t) {
    // Runs inside the open transaction, so an exception from a hook makes afterPost() roll the
    // address back too.
    if (!hooks_.postGeburtstag || !(state_.geburtstag1 || state_.geburtstag2))
        return;
    const int id = field(t, "ID").asInteger();
    if (state_.geburtstag1)
        hooks_.postGeburtstag(0, id, text(t, "Name1"), field(t, "Geburtstag").asDate(),
                              field(t, "GeburtstagMelden").asBoolean(),
                              field(t, "GeburtstagGeschaetzt").asBoolean());
    if (state_.geburtstag2)
        hooks_.postGeburtstag(1, id, text(t, "Name2"), field(t, "Geburtstag2").asDate(),
                              field(t, "GeburtstagMelden2").asBoolean(),
                              field(t, "GeburtstagGeschaetzt2").asBoolean());
    if (hooks_.geburtstageSchliessen)
        hooks_.geburtstageSchliessen();
}

void AddressRules::afterPost(Table& t) {
    const int id = field(t, "ID").asInteger();
    // The numbers drawn for the record are its own now.
    state_.adresseGezogen = state_.debitorGezogen = state_.kreditorGezogen = 0;
    try {
        writeBirthdays(t);
        if (state_.namenAdresse > 0)
            indexes_->UpdateAdressenIndex(
                state_.name1.isEmpty() && state_.name2.isEmpty() ? IndexNeu : IndexAendern,
                state_.namenAdresse, state_.neuName1 + u' ' + state_.neuName2);
        if (phoneIndexOn() && state_.telefonAdresse >= 1)
            indexes_->UpdateTelefonIndex(state_.telefon.isEmpty() ? IndexNeu : IndexAendern,
                                         TelefonAdresse, dm_.Mandant.AdressMandantID,
                                         state_.telefonAdresse, state_.neuTelefon);
    } catch (...) {
        // The address goes back with what follows from it: never one without the other.
        rollbackSave();
        // The record on screen still shows the values just rolled back, so it is read again. An
        // error of this refresh is swallowed so that the throw below passes on the original
        // exception.
        try {
            t.refresh();
        } catch (const std::exception&) {
        }
        throw;
    }
    commitSave();
    // Outside the save: these may ask or open windows.
    if (sys().EKVerband && text(t, "GruppeIDa") == u"E" && hooks_.einkaufsverbaendeLaden)
        hooks_.einkaufsverbaendeLaden();
    if (state_.mahnstoppAdresse > -1 && hooks_.setAdresseMahnstopp)
        hooks_.setAdresseMahnstopp(state_.mahnstoppAdresse);
    if (hooks_.checkAdresseVertraege)
        hooks_.checkAdresseVertraege(state_.vertragAdresse);
    if (hooks_.belegArtikelTextVergessen)
        hooks_.belegArtikelTextVergessen();
    // Acts only on the step to 1: a record that already had 1 in the snapshot is not marked again.
    // The new value is then remembered for the next comparison.
    if (core::switches().EditionSorvanta && field(t, "BelegeOnline").asInteger() == 1 &&
        !state_.belegeOnline && hooks_.belegeOnlineMarkieren)
        hooks_.belegeOnlineMarkieren(id);
    state_.belegeOnline = field(t, "BelegeOnline").asInteger() == 1;
}

void AddressRules::afterCancel(Table&) {
    // Any open transaction is undone before the counters are touched. giveBack() ignores a pending
    // value of 0, so numbers that were never drawn need no test here.
    rollbackSave();
    giveBack(2, state_.debitorGezogen);
    giveBack(3, state_.kreditorGezogen);
    giveBack(1, state_.adresseGezogen);
}

// `pending` is a reference into state_, so the drawn number is known to beforePost() and
// afterCancel() without further bookkeeping. When the counter yields nothing, the field and the
// earlier pending number stay as they are.
int AddressRules::drawAccount(int counter, const char* name, int& pending) {
    Table& t = *dm_.TAdressen;
    const int n = dm_.numberRanges()->NummerVergeben(core::NummerZiehen, core::NummernStamm,
                                                     counter, core::Clock::today());
    if (n < 0)
        return -1;
    // A number drawn before and not kept goes back first.
    if (pending > 0 && pending != n)
        giveBack(counter, pending);
    pending = n;
    field(t, name).setValue(n);
    return n;
}

int AddressRules::DebitorenKontoZiehen() {
    return drawAccount(2, "DebitorenKonto", state_.debitorGezogen);
}

int AddressRules::KreditorenKontoZiehen() {
    return drawAccount(3, "KreditorenKonto", state_.kreditorGezogen);
}

void AddressRules::giveBack(int counter, int& pending) {
    if (pending > 0)
        dm_.numberRanges()->NummerVergeben(core::NummerZurueck, core::NummernStamm, counter,
                                           core::Clock::today(), pending);
    // Set to 0 through the reference, so a number cannot be given back twice.
    pending = 0;
}

void AddressRules::beginSave() {
    // install() must have run, since it creates save_. The two functions below accept a missing
    // one because afterPost() and afterCancel() can also be called on their own.
    save_->begin();
}

void AddressRules::commitSave() {
    if (save_)
        save_->commit();
}

void AddressRules::rollbackSave() {
    if (save_)
        save_->rollback();
}

void AddressRules::beforeDelete(Table& t) {
    const int id = field(t, "ID").asInteger();
    checkRight();
    // The links are checked before the user is asked anything; a hit ends the deletion without a
    // question from here.
    if (const auto& links = dm_.hooks().checkLinks; links && links(kAdresseKind, id))
        throw db::Aborted();
    Table& belege = core::ownCursor(cursors_->belege, *dm_.TBelegeLink);
    QStringList gruppen;
    // Asks for one document in each of the groups 1 to 10; a single hit is enough to put the
    // group's name into the warning.
    for (int g = 1; g <= 10; ++g) {
        if (!belege.lookup(QStringLiteral("GruppeID;AdresseID"), {g, id}, QStringLiteral("ID"))
                 .isEmpty())
            gruppen << core::belegGruppeName(g);
    }
    if (!gruppen.isEmpty()) {
        const ui::DialogResult answer = ui::askWithButtons(
            QStringLiteral("Zur Adresse existieren Belege folgender Typen:\n") +
                gruppen.join(QStringLiteral(", ")) +
                QStringLiteral("\nWollen Sie diese wirklich löschen?"),
            ui::MessageKind::Warning, {ui::DialogResult::Yes, ui::DialogResult::No},
            {QString(), QString()});
        // Two confirmations are needed, and the second is asked only after a Yes to the first.
        if (answer != ui::DialogResult::Yes || !ui::frageNochmal())
            throw db::Aborted();
    }
    // Everything attached goes with the address in one transaction: a refusal of any step,
    // the phone index's included, leaves every row.
    beginSave();
    try {
        deleteAttached(t, id);
    } catch (...) {
        rollbackSave();
        throw;
    }
}

void AddressRules::deleteAttached(Table& t, int id) {
    // A keyword row whose StichwortID equals this value is left standing. With 17 every row but
    // those of keyword 17 is deleted; with 0 all rows go.
    const int stichwort = state_.stichwortInLoeschung;
    deleteRows(core::ownCursor(cursors_->stichworte, *dm_.TAdresseStichworte), {id},
               [stichwort](Table& r) {
                   return stichwort != 0 && field(r, "StichwortID").asInteger() == stichwort;
               });
    // `phoneKind`: the details' own numbers leave the phone index with them.
    const auto details = [&](std::unique_ptr<Table>& own, Table* like, int phoneKind) {
        Table& c = core::ownCursor(own, *like);
        c.setIndexName(QStringLiteral("AdresseIdx"));
        deleteRows(c, {id}, [&](Table& r) {
            // Works as the `keep` callback: the phone entry is removed while the row's ID can
            // still be read, and returning false then lets deleteRows() delete the row.
            if (phoneKind != 0 && phoneIndexOn())
                indexes_->UpdateTelefonIndex(IndexLoeschen, phoneKind, dm_.Mandant.AdressMandantID,
                                             field(r, "ID").asInteger(), {});
            return false;
        });
    };
    // Bank details are included only while their table is open. Kind 0 says that they have no
    // numbers in the phone index.
    if (dm_.TBankverbindungen->isOpen())
        details(cursors_->bankverbindungen, dm_.TBankverbindungen, 0);
    details(cursors_->zusatzadressen, dm_.TZusatzadressen, TelefonZusatzadresse);
    details(cursors_->ansprechpartner, dm_.TAnsprechpartner, TelefonAnsprechpartner);
    indexes_->UpdateAdressenIndex(IndexLoeschen, id, {});
    if (phoneIndexOn())
        indexes_->UpdateTelefonIndex(IndexLoeschen, TelefonAdresse, dm_.Mandant.AdressMandantID, id,
                                     {});
    if (sys().Geburtstag && hooks_.postGeburtstag) {
        bool any = false;
        for (const auto& [code, name, tag, melden] :
             {std::tuple{0, "Name1", "Geburtstag", "GeburtstagMelden"},
              {1, "Name2", "Geburtstag2", "GeburtstagMelden2"}}) {
            // Only a birthday with a date and an active reminder is sent to the hook, this time
            // with the reminder off. The fields are still readable because the address has not
            // been deleted yet.
            if (field(t, tag).isNull() || !field(t, melden).asBoolean())
                continue;
            hooks_.postGeburtstag(code, id, text(t, name), field(t, tag).asDate(), false, false);
            any = true;
        }
        if (any && hooks_.geburtstageSchliessen)
            hooks_.geburtstageSchliessen();
    }
}

QString AddressRules::AdresseText(int id, bool mitName2) {
    return adresseText(core::ownCursor(cursors_->adressen, *dm_.TAdressenLink), id, mitName2);
}

QStringList AddressRules::Einkaufsverbaende() {
    QStringList choice{QStringLiteral("- keiner -")};
    if (!sys().EKVerband)
        return choice;
    Table& t = core::ownCursor(cursors_->verbaende, *dm_.TAdressenLink);
    t.setIndexName(QStringLiteral("GruppeIdx"));
    // Start and end of the range are the same key, which limits the cursor to the addresses of
    // group E.
    t.setRange({QStringLiteral("E")}, {QStringLiteral("E")});
    for (t.first(); !t.eof(); t.next())
        choice << text(t, "ID") + u' ' + text(t, "Name1");
    t.cancelRange();
    return choice;
}

int AddressRules::EinkaufsverbandAnzeigen(const QStringList& choice, int ekvbId) {
    if (ekvbId == 0)
        return 0;
    // The space after the number belongs to the comparison: "12 " finds "12 Nord" but not "120
    // Nord". The search starts at 1 because entry 0 is the one for no association.
    const QString start = QString::number(ekvbId) + u' ';
    for (int i = 1; i < choice.size(); ++i) {
        if (choice[i].startsWith(start))
            return i;
    }
    return 0;
}

void AddressRules::attachIndexTexts() {
    // A repeated call keeps the object that is already attached.
    if (!indexTexts_)
        indexTexts_ = std::make_unique<IndexSearchTexts>(dm_);
}

void AddressRules::detachIndexTexts() {
    indexTexts_.reset();
}

QString AddressRules::listText(int kind, const QString& code) {
    // An empty code gives an empty text, while a code without a list entry is shown as unknown, so
    // the two cases stay distinguishable on screen.
    if (code.isEmpty())
        return {};
    const QVariantList v =
        core::ownCursor(cursors_->listen, *dm_.TELLink)
            .lookup(QStringLiteral("Kennung;IDa"), {kind, code}, QStringLiteral("Bezeichnung"));
    return v.isEmpty() ? QStringLiteral("- unbekannt -") : v[0].toString();
}

void AddressRules::calcFields(Table& t) {
    // Each row gives the calculated field, the field holding the code and the kind under which
    // listText() looks the code up.
    for (const auto& [target, source, kind] : {std::tuple{"Typ", "GruppeIDa", 4},
                                               {"Status", "StatusIDa", 9},
                                               {"Bundesland", "BundeslandIDa", 2},
                                               {"Sprache", "SpracheIDa", 3}})
        field(t, target).setValue(listText(kind, text(t, source)));
    const TDatenModulIni* ini = DatenModulIni();
    // Without loaded settings both codes count as list codes. If a setting is off, the matching
    // text stays empty.
    const bool listen[] = {!ini || ini->Adressen.Kennung1L, !ini || ini->Adressen.Kennung2L};
    field(t, "Kennung1Text").setValue(listen[0] ? listText(20, text(t, "Kennung1IDa")) : QString());
    field(t, "Kennung2Text").setValue(listen[1] ? listText(21, text(t, "Kennung2IDa")) : QString());
    const Field& ekvb = field(t, "EKVBID");
    field(t, "EKVBAdresse")
        .setValue(ekvb.isNull() ? QString() : AdresseText(ekvb.asInteger(), false));
    field(t, "Name1Umgestellt").setValue(Name1Umgestellt(text(t, "Name1")));
    field(t, "Mark").setValue(hooks_.mark ? hooks_.mark(field(t, "ID").asInteger()) : 0);
}

}  // namespace vx::addresses
