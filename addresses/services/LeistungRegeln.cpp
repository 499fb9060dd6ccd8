/*
 * Keeps the rules for the services of one address, which are the rows of the document positions
 * with group 4 and document -1. install hooks them to an own cursor: new rows get defaults, a post
 * checks the right, rounds and numbers the row inside the save's transaction, and amounts are
 * worked out as calculated fields. The public operations then edit that cursor and so pass through
 * the same hooks. They share the current address, which sets the range and the search keys, and
 * the last used date. SetServiceRange moves the view to another address.
 */
#include "addresses/services/LeistungRegeln.h"

#include "addresses/RecordRight.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/AuditStamp.h"
#include "core/records/OwnCursor.h"
#include "core/records/SaveTransaction.h"
#include "core/settings/Switches.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/MarkedText.h"
#include "core/tools/NumberText.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"
#include "shell/lists/VatRates.h"

namespace vx::addresses {

namespace {

using db::Field;
using db::Table;

const QString kRule = QStringLiteral("addresses.services");
// A name of its own, so that the save's hooks can be added to and removed from beforePost
// separately from the checks.
const QString kSaveRule = QStringLiteral("addresses.services.save");
const QString kIndex = QStringLiteral("LeistungIdx");
constexpr int kGruppe = 4;
// Also serves as the temporary number while two services swap places; given numbers start at 1.
constexpr int kOffen = -1;

Field& f(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

// Keeps null apart from 0, so the calculation can tell an empty field from an entered zero.
std::optional<double> wert(Table& t, const char* name) {
    const Field& fld = f(t, name);
    if (fld.isNull())
        return std::nullopt;
    return fld.asFloat();
}

bool sorvanta() {
    return core::switches().EditionSorvanta;
}

// The controls of the view stay still while rows are renumbered one by one.
class ControlsHeld {
public:
    // Bound to the scope, so the controls are released on every way out, exceptions included.
    explicit ControlsHeld(Table& t) : t_(t) { t_.disableControls(); }
    ~ControlsHeld() { t_.enableControls(); }
    ControlsHeld(const ControlsHeld&) = delete;
    ControlsHeld& operator=(const ControlsHeld&) = delete;

private:
    Table& t_;
};

}  // namespace

LeistungRegeln::LeistungRegeln(TDatenModul& dm) : gemerktesDatum(core::Clock::today()), dm_(dm) {}

LeistungRegeln::~LeistungRegeln() {
    // The view cancels an unsaved row when it closes; its rules go before the save does.
    if (Table* t = view_.get()) {
        // These hooks capture this object and would run on a destroyed one if they stayed on the
        // table.
        for (auto* e : {&t->onNewRecord, &t->beforePost, &t->beforeDelete, &t->onCalcFields})
            e->remove(kRule);
        t->beforePost.remove(kSaveRule);
        for (auto* e : {&t->afterPost, &t->afterCancel})
            e->remove(kSaveRule);
    }
    // The data source points to the view and the save's hooks used save_, so both go only after
    // the hooks are off.
    source_.reset();
    save_.reset();
}

void LeistungRegeln::install() {
    Table& t = TAdresseBelPos();
    t.onNewRecord.add(kRule, db::RulePhase::Check,
                      [this](Table& r) { TAdresseBelPosNewRecord(r); });
    t.beforePost.add(kRule, db::RulePhase::Check,
                     [this](Table& r) { TAdresseBelPosBeforePost(r); });
    // The number is read in the save's own write transaction, after every refusal.
    t.beforePost.add(kSaveRule, db::RulePhase::After, [this](Table& r) {
        save_->begin();
        nummerieren(r);
    });
    // Closes what beforePost began: a post that went through is committed, a cancelled row is
    // rolled back.
    t.afterPost.add(kSaveRule, db::RulePhase::After, [this](Table&) { save_->commit(); });
    t.afterCancel.add(kSaveRule, db::RulePhase::After, [this](Table&) { save_->rollback(); });
    t.beforeDelete.add(kRule, db::RulePhase::Check, [this](Table&) { checkRight(); });
    t.onCalcFields.add(kRule, db::RulePhase::Check,
                       [this](Table& r) { TAdresseBelPosCalcFields(r); });
    // The hooks above use save_ only when they fire, so it is enough that it exists before the
    // first post.
    save_ = std::make_unique<core::SaveTransaction>(t, kSaveRule);
    addFields(t);
}

Table& LeistungRegeln::TAdresseBelPos() {
    const bool neu = !view_;
    Table& t = core::ownCursor(view_, *dm_.TBelegPositionen);
    // The range values fit only this index, so both are set together, on first use and whenever
    // the index has been changed. Otherwise the range stays untouched, and with it the position of
    // the cursor.
    if (neu || t.indexName() != kIndex) {
        t.setIndexName(kIndex);
        t.setRange({adresse_, kGruppe, kOffen}, {adresse_, kGruppe, kOffen});
    }
    return t;
}

db::DataSource& LeistungRegeln::DSAdresseBelPos() {
    if (!source_)
        source_ = std::make_unique<db::DataSource>(&TAdresseBelPos());
    return *source_;
}

void LeistungRegeln::SetServiceRange(int adresseId) {
    // Set first, because the call below may create the view and takes its range from this number.
    adresse_ = adresseId;
    Table& t = TAdresseBelPos();
    // An unsaved row belongs to the address being left; it is discarded and not carried into the
    // new range.
    if (t.state() != db::State::Browse)
        t.cancel();
    t.setRange({adresse_, kGruppe, kOffen}, {adresse_, kGruppe, kOffen});
    t.first();
}

void LeistungRegeln::addFields(Table& t) {
    using db::FieldType;
    // Each field is added only if the table lacks it, so fields that exist already are kept.
    if (!t.findField(QStringLiteral("BezeichnungGrid")))
        t.addCalculatedField(QStringLiteral("BezeichnungGrid"), FieldType::String, 50);
    for (const char* name : {"EKNetto", "GesamtMenge", "GesamtOR", "EinzelpreisNetto",
                             "GesamtPreis", "RabattPreis", "SummeEK", "Erloes", "MwStSatz"}) {
        if (!t.findField(QString::fromLatin1(name)))
            t.addCalculatedField(QString::fromLatin1(name), FieldType::Float);
    }
    if (!t.findField(QStringLiteral("Auto")))
        t.addCalculatedField(QStringLiteral("Auto"), FieldType::Boolean);
    f(t, "MwStSatz").setDisplayFormat(QStringLiteral("##0.0 %"));
    // The grid shows the automatic take-over as "X" or nothing.
    f(t, "Auto").onGetText = [](const Field& fld, bool) {
        return fld.asBoolean() ? QStringLiteral("X") : QString();
    };
    for (const char* name : {"Menge", "GesamtMenge", "Multiplikator"})
        f(t, name).setDisplayFormat(QStringLiteral("#,##0.000"));
    for (const char* name : {"EinzelPreis", "GesamtPreis", "EinzelpreisNetto"})
        f(t, name).setDisplayFormat(QStringLiteral("#,###,##0.00"));
    struct Name {
        const char *field, *key;
    };
    for (const Name& n : {Name{"ErfasstBenutzerName", "ErfasstBenutzerID"},
                          Name{"GeaendertBenutzerName", "GeaendertBenutzerID"}}) {
        // Without the table of users the names are left out, and the rest of the view still works.
        if (t.findField(QString::fromLatin1(n.field)) || !dm_.TBenutzerLink)
            continue;
        t.addLookupField(QString::fromLatin1(n.field), FieldType::String, 30,
                         {dm_.TBenutzerLink, QString::fromLatin1(n.key), QStringLiteral("ID"),
                          QStringLiteral("Name")});
    }
}

Nachkommastellen LeistungRegeln::nachkomma() const {
    return {dm_.Mandant.NachKommaPreis, dm_.Mandant.NachKommaMenge, dm_.Mandant.NachKommaRabatt};
}

void LeistungRegeln::checkRight() {
    checkRecordRight(dm_, benutzer_);
}

void LeistungRegeln::TAdresseBelPosNewRecord(Table& t) {
    f(t, "BelegGruppeID").setValue(kGruppe);
    f(t, "BelegID").setValue(kOffen);
    f(t, "Bestellen").setValue(1);
    f(t, "Aktion").setValue(0);
    f(t, "Status").setValue(0);
    f(t, "AktionInfo").setValue(QStringLiteral(" "));
    f(t, "ProduktionsStufe").setValue(0);
    f(t, "Kalenderwoche").setValue(false);
    f(t, "MultiplikatorJN").setValue(false);
    f(t, "RabattFaehig").setValue(true);
    // A new service starts with the date of the last one saved here, or today's date if there was
    // none yet.
    f(t, "FixDatum").setValue(gemerktesDatum);
    Table& a = core::ownCursor(adressen_, *dm_.TAdressen);
    // If no address is set or it no longer exists, AdresseID stays empty, and istLeistung then
    // rejects the row for moving, switching and deleting.
    if (adresse_ > 0 && a.findKey({adresse_})) {
        f(t, "AdresseID").setValue(adresse_);
        f(t, "MatchCode").setValue(f(a, "MatchCode").value());
    }
    f(t, "Drucken").setValue(true);
    f(t, "Druck").setValue(0);
    f(t, "Gebucht").setValue(false);
    f(t, "MandantID").setValue(dm_.Mandant.ID);
    f(t, "Checked").setValue(false);
    // Stamps the row as newly entered; LeistungSpeichern stamps later changes.
    core::SetAuditFields(t, false);
}

void LeistungRegeln::TAdresseBelPosBeforePost(Table& t) {
    // Comes first, so a refusal leaves the entered values as they were.
    checkRight();
    const Nachkommastellen n = nachkomma();
    // Empty fields stay empty; rounding must not turn them into 0.
    auto runden = [&t](const char* name, int decimals) {
        Field& fld = f(t, name);
        if (!fld.isNull())
            fld.setValue(core::RundeWert(decimals, fld.asFloat()));
    };
    runden("Gewicht", 3);
    runden("Menge", n.menge);
    runden("Multiplikator", n.menge);
    // A missing multiplier counts as 1 from here on, which leaves the quantity unchanged when
    // multiplied.
    if (f(t, "Multiplikator").isNull())
        f(t, "Multiplikator").setValue(1.0);
    runden("Rabatt", n.rabatt);
    // Tested after the rounding, so a discount too small for the set decimals is cleared as well:
    // with two decimals 0.004 becomes 0 and then null.
    if (!f(t, "Rabatt").isNull() && f(t, "Rabatt").asFloat() == 0)
        f(t, "Rabatt").clear();
    runden("EKRabatt", n.rabatt);
    for (const char* name : {"EinzelPreis", "Einkaufspreis", "Volumenpunkte"})
        runden(name, n.preis);
    if (!sorvanta() && f(t, "ArtikelTyp").asInteger() == 9)
        f(t, "MultiplikatorJN").setValue(false);
}

// Gives a number only to rows without one. That keeps changed rows as they are, and also lets
// LeistungSpeichern and the swap in LeistungVerschieben set numbers themselves.
void LeistungRegeln::nummerieren(Table& t) {
    if (!f(t, "ID").isNull())
        return;
    Table& s = core::ownCursor(nummern_, *dm_.TBelegPositionen);
    s.setIndexName(QString());
    // The default index has no address in front, so the range covers the services of all
    // addresses: numbers run across them, not per address.
    s.setRange({kGruppe, kOffen}, {kGruppe, kOffen});
    // Rows added since the last read have to be seen, or a number already given would come out
    // again.
    s.refresh();
    s.last();
    // The last row has the highest number: after 7 comes 8, and an empty range starts at 1.
    f(t, "ID").setValue(s.isEmpty() ? 1 : f(s, "ID").asInteger() + 1);
}

void LeistungRegeln::TAdresseBelPosCalcFields(Table& t) {
    LeistungEingabe e;
    e.menge = wert(t, "Menge");
    e.multiplikator = wert(t, "Multiplikator");
    e.multiplikatorJN = f(t, "MultiplikatorJN").asBoolean();
    e.einzelPreis = wert(t, "EinzelPreis");
    e.rabatt = wert(t, "Rabatt");
    e.einkaufspreis = wert(t, "Einkaufspreis");
    e.ekRabatt = wert(t, "EKRabatt");
    e.sorvanta = sorvanta();
    // The amounts come from the unrounded input of the row together with the client's decimals, so
    // they follow while the user is still typing.
    const LeistungBetraege b = LeistungBerechnen(e, nachkomma());
    f(t, "EKNetto").setValue(b.ekNetto);
    f(t, "GesamtMenge").setValue(b.gesamtMenge);
    f(t, "GesamtOR").setValue(b.gesamtOR);
    f(t, "EinzelpreisNetto").setValue(b.einzelpreisNetto);
    f(t, "GesamtPreis").setValue(b.gesamtPreis);
    f(t, "RabattPreis").setValue(b.rabattPreis);
    f(t, "SummeEK").setValue(b.summeEK);
    f(t, "Erloes").setValue(b.erloes);
    f(t, "BezeichnungGrid").setValue(core::TextToOneLine(f(t, "Bezeichnung").asString(), 50));
    // The rate depends on the date of the service as well as on its id. If either the id or a
    // matching rate is missing, the field is empty and not 0.
    if (Field& satz = f(t, "MwStSatz"); !f(t, "MwStSatzID").isNull() && dm_.TMwStSaetze) {
        const std::optional<double> p = shell::MwStSatz(
            *dm_.TMwStSaetze, f(t, "MwStSatzID").asInteger(), f(t, "FixDatum").asDate());
        satz.setValue(p ? QVariant(*p) : QVariant());
    } else {
        satz.clear();
    }
    f(t, "Auto").setValue(f(t, "Bestellen").asInteger() == 1);
}

bool LeistungRegeln::istLeistung() {
    Table& t = TAdresseBelPos();
    // A row that was never saved has no number yet and does not count, so the operations below
    // leave it alone.
    return t.isOpen() && !t.isEmpty() && !f(t, "ID").isNull() && !f(t, "AdresseID").isNull();
}

bool LeistungRegeln::LeistungSpeichern() {
    Table& t = TAdresseBelPos();
    // Only changed rows are stamped here; new ones got their stamp when they were created.
    if (t.state() == db::State::Edit)
        core::SetAuditFields(t, true);
    // Nothing is being edited, which counts as saved.
    if (t.state() == db::State::Browse)
        return true;
    // Taken before the post, so the date is kept for the next service even if this save fails.
    gemerktesDatum = f(t, "FixDatum").asDate();
    // Has to be read now: the post itself fills in the number, and afterwards a new row would look
    // like an old one.
    const bool neu = f(t, "ID").isNull();
    try {
        t.post();
        return true;
    } catch (const db::Aborted&) {
        return false;
    } catch (const db::DbError& e) {
        // A changed row keeps its number, so another try with the next one makes sense only for a
        // new row.
        if (!neu) {
            core::ReportError(QStringLiteral("Leistung"), QStringLiteral("Speichern"), e.message());
            return false;
        }
    }
    try {
        // Another user may have taken the number in the meantime. If 8 was refused, 9 is tried
        // once; nummerieren leaves it alone because it is no longer null.
        f(t, "ID").setValue(f(t, "ID").asInteger() + 1);
        t.post();
        return true;
    } catch (const db::Aborted&) {
    } catch (const db::DbError&) {
    }
    // Back to unnumbered, so the next attempt reads the highest number afresh and is treated as a
    // new row again.
    f(t, "ID").clear();
    ui::showError(QStringLiteral("Fehler beim Speichern der Leistung!\rVersuchen Sie es erneut."));
    return false;
}

bool LeistungRegeln::LeistungVerschieben(bool hoch) {
    Table& t = TAdresseBelPos();
    if (!istLeistung() || t.state() != db::State::Browse)
        return false;
    const int a = f(t, "ID").asInteger();
    const bool moved = hoch ? t.prior() : t.next();
    // There is no neighbour on that side, so the cursor goes back to the service it started from.
    if (!moved || (hoch ? t.bof() : t.eof()) || f(t, "ID").asInteger() == a) {
        t.findKey({adresse_, kGruppe, kOffen, a});
        return false;
    }
    const int b = f(t, "ID").asInteger();
    const ControlsHeld held(t);
    // Searches by the full key each time, because renumbering a row changes its place in the
    // index. Attached files follow inside the same step, if a handler is set.
    auto umnummern = [&](int von, int nach) {
        if (!t.findKey({adresse_, kGruppe, kOffen, von}))
            throw db::DbError(db::ErrorCode::RecordDeleted,
                              QStringLiteral("Leistung %1 nicht gefunden").arg(von));
        t.edit();
        f(t, "ID").setValue(nach);
        t.post();
        if (dateien.umhaengen)
            dateien.umhaengen(von, nach);
    };
    db::Transaction tx(*dm_.database());
    // The rollback comes before the refresh, so the view reads the old numbers again and can find
    // the service under its former one.
    auto zurueck = [&] {
        tx.rollback();
        if (t.state() != db::State::Browse)
            t.cancel();
        t.refresh();
        t.findKey({adresse_, kGruppe, kOffen, a});
    };
    try {
        // Two rows cannot share a number, so one is parked at -1. Moving 5 above 4 goes 4 to -1, 5
        // to 4, then -1 to 5.
        umnummern(b, kOffen);
        umnummern(a, b);
        umnummern(kOffen, a);
        tx.commit();
    } catch (const db::Aborted&) {
        zurueck();
        return false;
    } catch (const db::DbError& e) {
        zurueck();
        core::ReportError(QStringLiteral("LeistungVerschieben"), QStringLiteral("Adressen"),
                          e.message());
        return false;
    }
    // The moved service now has its neighbour's number, so this keeps the cursor on it.
    t.findKey({adresse_, kGruppe, kOffen, b});
    return true;
}

bool LeistungRegeln::LeistungMarkierungWechseln() {
    return wechseln("Checked", true, false);
}

bool LeistungRegeln::AutomatischWechseln() {
    return wechseln("Bestellen", 1, 0);
}

bool LeistungRegeln::wechseln(const char* name, const QVariant& an, const QVariant& aus) {
    if (!istLeistung())
        return false;
    Table& t = TAdresseBelPos();
    t.edit();
    Field& fld = f(t, name);
    // Whatever differs from the on value, null included, is switched on; only the on value itself
    // is switched off.
    fld.setValue(fld.value() == an ? aus : an);
    t.post();
    return true;
}

bool LeistungRegeln::LeistungVerlegen(int adresseId) {
    if (!istLeistung() || adresseId < 1)
        return false;
    Table& a = core::ownCursor(adressen_, *dm_.TAdressen);
    // The target is looked up before the row is touched, so an unknown address changes nothing.
    if (!a.findKey({adresseId}))
        return false;
    Table& t = TAdresseBelPos();
    t.edit();
    // The number can stay, as it is unique across addresses. After the post the row no longer fits
    // the range of the current address; the match code is copied to suit the new one.
    f(t, "AdresseID").setValue(adresseId);
    f(t, "MatchCode").setValue(f(a, "MatchCode").value());
    t.post();
    return true;
}

bool LeistungRegeln::LeistungLoeschen() {
    if (!istLeistung())
        return false;
    Table& t = TAdresseBelPos();
    // Checked before the deletion, which would leave the files without their service. With no
    // handler set, the deletion goes ahead unchecked.
    if (dateien.vorhanden && dateien.vorhanden(f(t, "ID").asInteger())) {
        ui::showError(
            QStringLiteral("Zu dieser Leistung sind Dateien hinterlegt!\rLöschen Sie "
                           "diese, bevor Sie die Leistung löschen."));
        return false;
    }
    // The right to delete is checked by the beforeDelete hook, not here.
    t.deleteRecord();
    return true;
}

}  // namespace vx::addresses
