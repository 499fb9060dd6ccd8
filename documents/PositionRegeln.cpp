/*
 * Ties the rules for a document position to the events of TBelegPositionen: defaults for a new
 * row, checks and rounding before the write, the stock reservation with it, warnings and totals
 * after it. A save passes from afterInsert() or afterEdit(), which record the old state in alt_,
 * to beforePost(), which corrects the row and records neu_, then to the reservation step and to
 * afterPost(), which commits it. A deletion opens its reservation in beforeDelete() and closes it
 * in afterDelete(), where the remaining rows are renumbered. Between the two events save_,
 * reservierung_ and meldungen_ hold the open reservation.
 */
#include "documents/PositionRegeln.h"
#include "documents/FeldZugriff.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/AuditStamp.h"
#include "core/records/SaveTransaction.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NumberText.h"
#include "documents/BelegSchalter.h"
#include "documents/BelegSummen.h"
#include "documents/BelegZustand.h"
#include "documents/PositionBetraege.h"
#include "documents/PositionFelder.h"
#include "documents/PositionNummern.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/MessagesAfterwards.h"

namespace vx::documents {

using core::RundeWert;
using db::Table;

namespace {

// Handlers are registered and removed by this name; the suffixed names let the reservation and
// message handlers stand beside the main ones on the same event.
const QString kPositionRegelnRule = QStringLiteral("documents.positionen");

// Rounds a filled field to `decimals`; an empty one stays empty. A value that is already
// rounded is assigned again only for a field whose rules want to hear of it.
void runden(Table& t, const char* name, int decimals) {
    db::Field& f = feld(t, name);
    if (f.isNull())
        return;
    const double v = f.asFloat();
    const double r = RundeWert(decimals, v);
    if (r != v || f.onChange || f.onValidate)
        f.setValue(r);
}
// The user has seen the text by the time Aborted is thrown; the exception just stops the save or
// deletion.
[[noreturn]] void abbruch(const QString& text) {
    ui::showError(text);
    throw db::Aborted();
}

// What the head gives a new position, in this order in both lists.
enum Kopiert { kAdresse, kMatchCode, kProjekt, kWaehrung, kBelegdatum, kEmpfang, kKopiert };
// Indexed by Kopiert and Kopf together: kGruppe continues at kKopiert = 6, so index 6 is GruppeID
// and 7 is ArtID. A new name needs its enum entry at the same place.
const char* const kKopfNamen[] = {
    "AdresseID",    "MatchCode",  "ProjektID", "WaehrungIDa",   "Belegdatum",
    "EmpfangsCode", "GruppeID",   "ArtID",     "Status",        "ID",
    "LetzteID",     "Positionen", "Barcode",   "AuftragsTypIDa"};
enum Kopf { kGruppe = kKopiert, kArt, kKopfStatus, kID, kLetzte, kPositionen, kBarcode, kTyp };
// The first six names match those of kKopfNamen, which lets newRecord() copy them with one index.
// From index 6 on Pos applies, for example pID = 10 for ID.
const char* const kPosNamen[] = {
    "AdresseID",    "MatchCode",        "ProjektID",      "WaehrungIDa",     "Belegdatum",
    "EmpfangsCode", "BelegGruppeID",    "BelegArtID",     "BelegStatus",     "BelegID",
    "ID",           "Barcode",          "AuftragsTypIDa", "Aktion",          "Status",
    "AktionInfo",   "ProduktionsStufe", "Kalenderwoche",  "MultiplikatorJN", "RabattFaehig",
    "SkontoFaehig", "Drucken",          "Druck",          "Gebucht",         "MandantID",
    "Checked"};
enum Pos {
    pGruppe = kKopiert,
    pArt,
    pBelegStatus,
    pBeleg,
    pID,
    pBarcode,
    pTyp,
    pAktion,
    pStatus,
    pAktionInfo,
    pStufe,
    pKalenderwoche,
    pMultiplikatorJN,
    pRabattFaehig,
    pSkontoFaehig,
    pDrucken,
    pDruck,
    pGebucht,
    pMandant,
    pChecked
};
// Compares just the lengths: a name missing on one side is caught, two swapped names are not.
static_assert(std::size(kKopfNamen) == kTyp + 1 && std::size(kPosNamen) == pChecked + 1);

}  // namespace

PositionRegeln::PositionRegeln(TDatenModul& dm, BelegSchalter& schalter, BelegZustand& zustand,
                               BelegSummen& summen, PositionNummern& nummern)
    : dm_(dm),
      schalter_(schalter),
      zustand_(zustand),
      summen_(summen),
      nummern_(nummern),
      kopfFelder_(kKopfNamen),
      posFelder_(kPosNamen) {}

// The handlers capture `this`, so they have to be off the table before the object is gone.
PositionRegeln::~PositionRegeln() {
    save_.reset();
    meldungen_.reset();
    if (Table* t = dm_.TBelegPositionen) {
        for (auto* e :
             {&t->onNewRecord, &t->beforeEdit, &t->beforePost, &t->beforeDelete, &t->beforeCancel})
            e->remove(kPositionRegelnRule);
        t->beforePost.remove(kPositionRegelnRule + u".reservierung");
        for (db::TableErrorEvent* e : {&t->onPostError, &t->onDeleteError})
            e->remove(kPositionRegelnRule + u".meldungen");
        for (auto* e :
             {&t->afterInsert, &t->afterEdit, &t->afterPost, &t->afterDelete, &t->afterCancel})
            e->remove(kPositionRegelnRule);
    }
}

void PositionRegeln::install() {
    Table& t = *dm_.TBelegPositionen;
    t.onNewRecord.add(kPositionRegelnRule, db::RulePhase::Check,
                      [this](Table& r) { newRecord(r); });
    t.afterInsert.add(kPositionRegelnRule, db::RulePhase::After,
                      [this](Table& r) { afterInsert(r); });
    // Keeps the article the row had before the edit began.
    t.beforeEdit.add(kPositionRegelnRule, db::RulePhase::Check,
                     [this](Table& r) { LetzteArtikelIDa = feld(r, "ArtikelIDa").asString(); });
    t.afterEdit.add(kPositionRegelnRule, db::RulePhase::After, [this](Table& r) { afterEdit(r); });
    t.beforePost.add(kPositionRegelnRule, db::RulePhase::Check,
                     [this](Table& r) { beforePost(r); });
    // Last before the write, so that no later check leaves the reservation's transaction open.
    t.beforePost.add(kPositionRegelnRule + u".reservierung", db::RulePhase::After, [this](Table&) {
        // Runs after beforePost(), so neu_ is already filled. The booking reads alt_ and neu_ when
        // it is called, not when it is stored.
        const int art = feld(*dm_.TBelege, "ArtID").asInteger();
        if ((art == 3 || art == 5 || art == 6) && hooks_.reservierungAnpassen && reservierungAn())
            reservierungBeginnen([this] { hooks_.reservierungAnpassen(alt_, neu_); });
    });
    t.afterPost.add(kPositionRegelnRule, db::RulePhase::After, [this](Table& r) { afterPost(r); });
    t.beforeDelete.add(kPositionRegelnRule, db::RulePhase::Check,
                       [this](Table& r) { beforeDelete(r); });
    t.afterDelete.add(kPositionRegelnRule, db::RulePhase::After,
                      [this](Table& r) { afterDelete(r); });
    t.beforeCancel.add(kPositionRegelnRule, db::RulePhase::Check,
                       [this](Table& r) { beforeCancel(r); });
    t.afterCancel.add(kPositionRegelnRule, db::RulePhase::After,
                      [this](Table& r) { afterCancel(r); });
    save_ = std::make_unique<core::SaveTransaction>(t, kPositionRegelnRule + u".reservierung",
                                                    [this](Table&) {
                                                        // The callback opens the transaction again and
                                                        // repeats the stored booking. With nothing stored
                                                        // there is no reservation to repeat, and the save
                                                        // runs without one.
                                                        if (!reservierung_)
                                                            return;
                                                        save_->begin();
                                                        reservierung_();
                                                    });
    // A write that failed for good has rolled the reservation back: its boxes show now.
    for (db::TableErrorEvent* e : {&t.onPostError, &t.onDeleteError})
        e->add(kPositionRegelnRule + u".meldungen", db::ErrorPhase::Resume,
               [this](Table&, const db::DbError&, db::ErrorAction& action) {
                   // On a retry, or while the transaction is still active, the booking and the
                   // held messages are still needed and stay.
                   if (action != db::ErrorAction::Retry && !save_->active()) {
                       reservierung_ = nullptr;
                       meldungen_.reset();
                   }
               });
}

// Without loaded settings the reservation counts as switched off.
bool PositionRegeln::reservierungAn() const {
    const TDatenModulIni* ini = DatenModulIni();
    return ini && ini->Belege.ArtikelReservierung && !core::switches().EditionSorvanta;
}

// Opens the transaction and books in it. On a normal return it is still open, so that the row is
// written in the same transaction; afterPost() or afterDelete() then closes it.
void PositionRegeln::reservierungBeginnen(std::function<void()> buchen) {
    // Boxes are kept in the order they are installed: the old keeper goes before the new comes.
    meldungen_.reset();
    meldungen_ = std::make_unique<ui::MessagesAfterwards>();
    save_->begin();
    // Stored before the first run, because the callback of save_ needs the function itself to book
    // again.
    reservierung_ = std::move(buchen);
    try {
        reservierung_();
    } catch (...) {
        // A booking that fails halfway is rolled back here, before the caller sees the exception.
        reservierungVerwerfen();
        throw;
    }
}

// The stored booking goes first, so that nothing is left to repeat. The held message boxes appear
// after the commit, when no open transaction waits for the user.
void PositionRegeln::reservierungAbschliessen() {
    reservierung_ = nullptr;
    save_->commit();
    meldungen_.reset();
}

// Same order as for the commit, with the changes undone: the boxes appear once the rollback is
// through.
void PositionRegeln::reservierungVerwerfen() {
    reservierung_ = nullptr;
    save_->rollback();
    meldungen_.reset();
}

// Snapshot of the row for alt_, neu_ and the deletion. All three get their total quantity by the
// same calculation, so old and new values can be compared.
BelPosStand PositionRegeln::stand(Table& t) const {
    BelPosStand s;
    s.ArtikelIDa = feld(t, "ArtikelIDa").asString();
    s.GesamtMenge = GesamtMenge(PositionFelder::mengenZeile(t), dm_.Mandant.NachKommaMenge,
                                core::switches().EditionSorvanta);
    s.ArtikelTyp = feld(t, "ArtikelTyp").asInteger();
    s.ProduktionsStufe = feld(t, "ProduktionsStufe").asInteger();
    s.BelegGruppeID = feld(t, "BelegGruppeID").asInteger();
    s.BelegID = feld(t, "BelegID").asInteger();
    s.ID = feld(t, "ID").asInteger();
    s.ID2 = feld(t, "ID2").asInteger();
    return s;
}

void PositionRegeln::newRecord(Table& t) {
    Table& b = *dm_.TBelege;
    const auto k = [this, &b](size_t i) -> db::Field& { return kopfFelder_(b, i); };
    const auto p = [this, &t](size_t i) -> db::Field& { return posFelder_(t, i); };
    core::SetAuditFields(t, false);
    p(pGruppe).setValue(k(kGruppe).value());
    p(pArt).setValue(k(kArt).value());
    p(pBelegStatus).setValue(k(kKopfStatus).value());
    p(pBeleg).setValue(k(kID).value());
    // LetzteID counts when it is filled, otherwise the number of positions: LetzteID 4 gives 5, an
    // empty one with Positionen 3 gives 4.
    const int id =
        k(kLetzte).isNull() ? k(kPositionen).asInteger() + 1 : k(kLetzte).asInteger() + 1;
    // The barcode has its own counter in the head. Renumbering changes ID and LetzteID but leaves
    // both barcodes alone, so the two numbers of a row can drift apart.
    const int barcode = k(kBarcode).asInteger() + 1;
    p(pID).setValue(id);
    p(pBarcode).setValue(barcode);
    // Both counters must go back to the head, or the next new row would get the same number and
    // barcode. A head that is not being edited cannot take them; the row keeps its numbers and the
    // problem is reported.
    if (bearbeitet(b)) {
        k(kLetzte).setValue(id);
        k(kBarcode).setValue(barcode);
    } else {
        core::ReportError(QStringLiteral("TBelegPositionen"), QStringLiteral("NewRecord"),
                          QStringLiteral("Beleg zum Speichern von LetzteID und Barcode nicht im "
                                         "Bearbeitenmoduls"),
                          true);
    }
    p(pTyp).setValue(k(kTyp).value());
    const int gruppe = k(kGruppe).asInteger();
    const int status = k(kKopfStatus).asInteger();
    int aktion = 0, posStatus = 0;
    // Example for group 2: status 5 gives Aktion 2 and Status 1, status 13 gives 9 and 2, and
    // status 2 leaves both at 0, as does any other group except 10.
    if ((gruppe == 2 || gruppe == 10) && status >= 3) {
        aktion = status < 13 ? 2 : 9;
        posStatus = status < 13 ? 1 : 2;
    }
    p(pAktion).setValue(aktion);
    p(pStatus).setValue(posStatus);
    p(pAktionInfo).setValue(QStringLiteral(" "));
    p(pStufe).setValue(0);
    p(pKalenderwoche).setValue(false);
    for (size_t i = 0; i < kKopiert; ++i)
        p(i).setValue(k(i).value());
    p(pMultiplikatorJN).setValue(false);
    p(pRabattFaehig).setValue(true);
    p(pSkontoFaehig).setValue(true);
    p(pDrucken).setValue(true);
    p(pDruck).setValue(0);
    p(pGebucht).setValue(false);
    p(pMandant).setValue(dm_.Mandant.ID);
    p(pChecked).setValue(false);
}

void PositionRegeln::afterInsert(Table&) {
    if (hooks_.preisPruefenOffen)
        hooks_.preisPruefenOffen(true);
    // A new row has no earlier state. Without the reset the reservation would receive the last
    // edited row as the old one.
    alt_ = BelPosStand{};
}

void PositionRegeln::afterEdit(Table& t) {
    if (hooks_.preisPruefenOffen)
        hooks_.preisPruefenOffen(true);
    // Taken as the edit opens, before the user changes anything, so it holds the stored quantity
    // and article.
    alt_ = stand(t);
}

void PositionRegeln::beforePost(Table& t) {
    if (hooks_.positionTextZeilenSpeichern)
        hooks_.positionTextZeilenSpeichern();
    const core::Switches& s = core::switches();
    const core::MandantEinstellungen& m = dm_.Mandant;
    // A row without article passes, which is what lets BelegPositionEinfuegen() save its blank
    // row.
    if (!leer(t, "ArtikelIDa") && feld(t, "MwStSatzID").isNull())
        abbruch(QStringLiteral("Die Belegposition hat keinen Umsatzsteuersatz!"));
    // Checked just when a source location is filled. All four parts must agree to be refused: the
    // same OrtIDa, Regal and Boden with a different Platz is accepted.
    if (!leer(t, "AbLagerOrtIDa")) {
        bool gleich = true;
        for (const char* teil : {"OrtIDa", "Regal", "Boden", "Platz"})
            gleich =
                gleich && feld(t, QStringLiteral("AbLager") + QLatin1String(teil)).asString() ==
                              feld(t, QStringLiteral("ZuLager") + QLatin1String(teil)).asString();
        if (gleich)
            abbruch(QStringLiteral("Der Ausgangslagerort entspricht dem Eingangslagerort!"));
    }
    // Corrected instead of refused: the user sees the message, and the save goes on without the
    // discount mark.
    if (!feld(t, "SkontoFaehig").asBoolean() && feld(t, "RabattFaehig").asBoolean()) {
        ui::showError(QStringLiteral("Nicht skontofähige Artikel dürfen nicht rabattfähig sein!"));
        feld(t, "RabattFaehig").setValue(false);
    }
    const int gruppe = feld(t, "BelegGruppeID").asInteger();
    if (s.System.AufTypen) {
        // Without the auftragsTypPreise hook the order type counts as having no prices, and Preis1
        // is emptied.
        const bool preise = summen_.auftragsTypPreise && summen_.auftragsTypPreise(*dm_.TBelege);
        if (!preise)
            feld(t, "Preis1").clear();
        if ((gruppe == 2 || gruppe == 10) && leer(t, "Beschriftung")) {
            ui::showError(preise ? QStringLiteral("Geben Sie eine Objekt-Bezeichnung ein!")
                                 : QStringLiteral("Geben Sie eine Kurzbezeichnung ein!"));
            // The save stops just when the hook returns true. Otherwise, or without the hook, the
            // row is saved with the label empty.
            if (hooks_.kurzbezeichnungFokus && hooks_.kurzbezeichnungFokus())
                throw db::Aborted();
        }
    }

    runden(t, "Gewicht", 3);
    if (hooks_.preisPruefenOffen)
        hooks_.preisPruefenOffen(false);
    runden(t, "Menge", m.NachKommaMenge);
    // runden() would leave an empty multiplier empty, so it is set to 1 here.
    if (feld(t, "Multiplikator").isNull())
        feld(t, "Multiplikator").setValue(1.0);
    else
        runden(t, "Multiplikator", 3);
    runden(t, "Geliefert", m.NachKommaMenge);
    // Both quantities are rounded by now, and 0.0001 absorbs what floating point leaves over. With
    // Menge 5, a Geliefert of 5 passes and 5.001 is refused.
    if (feld(t, "BelegArtID").asInteger() == 7 &&
        feld(t, "Geliefert").asFloat() - 0.0001 > feld(t, "Menge").asFloat())
        abbruch(
            QStringLiteral("Die zurückzubuchen Menge darf nicht größer sein,\n"
                           "als die gutgeschreibene Menge!"));
    for (const char* name : {"Auflage1", "Auflage2", "Auflage3", "Auflage4"})
        runden(t, name, m.NachKommaMenge);
    // Empty, zero and negative discounts all become null, so -5 is stored as empty. After
    // rounding, anything above 100 is cut back with a message: 120 becomes 100 and the save
    // continues.
    if (db::Field& rabatt = feld(t, "Rabatt"); rabatt.isNull() || rabatt.asFloat() < 0.00001) {
        rabatt.clear();
    } else {
        rabatt.setValue(RundeWert(m.NachKommaRabatt, rabatt.asFloat()));
        if (rabatt.asFloat() > 100.000009) {
            ui::showError(QStringLiteral("Der Rabatt kann nicht mehr als 100% betragen!"));
            rabatt.setValue(100.0);
        }
    }
    runden(t, "EKRabatt", m.NachKommaRabatt);
    for (const char* name :
         {"EinzelPreis", "Einkaufspreis", "Volumenpunkte", "Preis1", "Preis2", "Preis3", "Preis4"})
        runden(t, name, m.NachKommaPreis);
    // Empty, zero and negative price units become 1.
    if (feld(t, "PreisEinheit").isNull() || feld(t, "PreisEinheit").asInteger() < 1)
        feld(t, "PreisEinheit").setValue(1);
    const int typ = feld(t, "ArtikelTyp").asInteger();
    // Groups 2 and 10 get X for the article types 1 to 6 and 9. In the other cases the group
    // becomes one character counted from '0', whose code is 48: group 3 gives "3", and group 10
    // with type 7 gives ":".
    if ((gruppe == 2 || gruppe == 10) && ((typ >= 1 && typ <= 6) || typ == 9))
        feld(t, "Auftrag").setValue(QStringLiteral("X"));
    else
        feld(t, "Auftrag").setValue(QString(QChar(48 + gruppe)));
    if (!s.EditionSorvanta && typ == 9)
        feld(t, "MultiplikatorJN").setValue(false);
    if (s.EditionAuftrag)
        auftragSpeichern(t, typ);
    const int stufe = feld(t, "ProduktionsStufe").asInteger();
    // Aktion follows the production stage just when the stage changed. alt_ has stage 0 for a new
    // row, so a new row left at stage 0 keeps the Aktion from newRecord(). An unknown stage, or
    // one with Aktion 0, changes nothing.
    if (stufe != alt_.ProduktionsStufe && dm_.TProduktionsStufen &&
        dm_.TProduktionsStufen->isOpen()) {
        const QVariantList r =
            dm_.TProduktionsStufen->lookup(QStringLiteral("ID"), {stufe}, QStringLiteral("Aktion"));
        if (!r.isEmpty() && r.value(0).toInt() > 0)
            feld(t, "Aktion").setValue(r.value(0).toInt());
    }
    // Taken last, so that the reservation and the stock warning work with the rounded quantities
    // that are written.
    neu_ = stand(t);
}

void PositionRegeln::afterPost(Table& t) {
    // Committed before the warnings and the totals, so that no message box below keeps the
    // transaction open.
    if (save_->active())
        reservierungAbschliessen();
    Table& b = *dm_.TBelege;
    const bool sorvanta = core::switches().EditionSorvanta;
    // The row is already written, so these are warnings that stop nothing. PositionNummern turns
    // PositionsPruefung off while it rewrites rows, which keeps a mere change of number from
    // raising them.
    if (schalter_.PositionsPruefung && bearbeitet(b)) {
        const int typ = feld(t, "ArtikelTyp").asInteger();
        const int gruppe = feld(t, "BelegGruppeID").asInteger();
        const double menge = feld(t, "Menge").asFloat();
        bool keineMenge = false;
        if (typ < 7 && menge < 0.001 && !feld(t, "MultiplikatorJN").asBoolean() &&
            !(sorvanta && (gruppe == 1 || gruppe == 6))) {
            ui::showWarning(QStringLiteral("Keine Menge eingetragen!"));
            keineMenge = true;
        }
        const int art = feld(t, "BelegArtID").asInteger();
        if (!keineMenge && !sorvanta && !core::switches().System.MultiLager && typ >= 2 &&
            typ <= 4 && neu_.GesamtMenge > 0.0009 && (art == 3 || art == 5 || art == 6) &&
            dm_.TArtikelLink && dm_.TArtikelLink->isOpen()) {
            const QVariantList a =
                dm_.TArtikelLink->lookup(QStringLiteral("IDa"), {feld(t, "ArtikelIDa").asString()},
                                         QStringLiteral("Bestand;NotBestand;Reserviert"));
            // Example: 10 in stock, 2 in NotBestand and 3 reserved leave 5, so a quantity of 6
            // warns and 5 does not. If the article is not found the list is empty, the values read
            // as 0, and any quantity that gets this far warns.
            const double verfuegbar =
                a.value(0).toDouble() - a.value(1).toDouble() - a.value(2).toDouble();
            if (neu_.GesamtMenge - 0.0009 > verfuegbar)
                ui::showWarning(QStringLiteral("Verfügbarer Bestand überschritten!"));
        }
        const double ek = feld(t, "Einkaufspreis").asFloat();
        const double preis = feld(t, "EinzelPreis").asFloat();
        // At most one of the two price warnings appears. Price 100 with purchase price 95 passes
        // the first test, but a discount of 10 brings it to 90 and raises the second.
        if (!feld(t, "Einkaufspreis").isNull() && ek > 0.0009 && gruppe < 6 && ek > preis) {
            ui::showWarning(QStringLiteral("Preis unter EK!"));
        } else if (const db::Field& rabatt = feld(t, "Rabatt");
                   !rabatt.isNull() && rabatt.asFloat() != 0 &&
                   preis * (100 - rabatt.asFloat()) / 100 < ek) {
            ui::showWarning(QStringLiteral("Preis nach Rabatt unter EK!"));
        }
    }
    // Off during the rewrites in PositionNummern, so the totals are not calculated again for every
    // shifted row.
    if (schalter_.SummenAutomatik)
        summen_.KalkBelegSumme(false, false, true);
}

void PositionRegeln::beforeDelete(Table& t) {
    // Stored while the row still exists: PositionenNeuNummerieren() uses the numbers to find the
    // place again. This comes before the return for TerminalModus, so they are set there too.
    schalter_.GeloeschtePosID = feld(t, "ID").asInteger();
    schalter_.GeloeschtePosID2 = qint16(feld(t, "ID2").asInteger());
    if (zustand_.TerminalModus)
        return;
    // At most one of the two hooks runs, the one for orders first.
    if (core::switches().EditionAuftrag && hooks_.positionAuftragLoeschen)
        hooks_.positionAuftragLoeschen(t);
    else if (core::switches().EditionSorvanta && hooks_.vorkalkulationLoeschen)
        hooks_.vorkalkulationLoeschen(t);
    Table& b = *dm_.TBelege;
    const bool reservierung = reservierungAn();
    const int art = feld(b, "ArtID").asInteger();
    const int status = feld(b, "Status").asInteger();
    // After the goods issue the issue has released the reservation already.
    const bool vorWarenausgang = (art == 3 && status < 4) || ((art == 5 || art == 6) && status < 7);
    const BelPosStand jetzt = stand(t);
    // Leaves the reservation alone unless all conditions for a release hold. The document date
    // must lie after the stocktaking date, so a document of that same day is excluded, and a
    // quantity up to 0.0009 counts as none.
    if (!reservierung || !(feld(b, "Belegdatum").asDate() > dm_.Mandant.InventurDatum) ||
        UmwandlungLaeuft || !vorWarenausgang || feld(b, "StatusGruppe").asInteger() != 1 ||
        jetzt.ArtikelIDa.isEmpty() || jetzt.ArtikelTyp < 2 || jetzt.ArtikelTyp > 4 ||
        jetzt.GesamtMenge <= 0.0009 || !hooks_.reservierungBuchen)
        return;
    neu_.BelegGruppeID = jetzt.BelegGruppeID;
    neu_.BelegID = jetzt.BelegID;
    neu_.ID = jetzt.ID;
    neu_.ID2 = jetzt.ID2;
    // Worked out now and captured by value along with the snapshot: the booking may be repeated,
    // and should not depend on the row being current then. Without the hook the factor is 1.
    const double faktor = hooks_.reservierungFaktor ? hooks_.reservierungFaktor(t) : 1.0;
    // The release is written with the deletion, and undone when the deletion fails.
    try {
        reservierungBeginnen([this, jetzt, faktor] {
            // The negative quantity gives the reservation back: 4 pieces with factor 1 are booked
            // as -4. A refusal becomes an exception, so that reservierungBeginnen() rolls back.
            if (!hooks_.reservierungBuchen(jetzt, -jetzt.GesamtMenge * faktor))
                throw db::Aborted();
        });
    } catch (const db::Aborted&) {
        // The rollback has already released the held boxes, so this message is shown directly, and
        // the new Aborted stops the deletion.
        abbruch(QStringLiteral("Die reservierten Artikel (") + jetzt.ArtikelIDa +
                QStringLiteral(") konnten nicht freigegeben werden!\nVersuchen Sie es später "
                               "erneut."));
    }
}

void PositionRegeln::afterDelete(Table&) {
    // Closed first, because the renumbering below opens a transaction of its own.
    if (save_->active())
        reservierungAbschliessen();
    // With the switch off the gap in the numbers stays too. Code that deletes rows this way has to
    // renumber and total by itself.
    if (!schalter_.SummenAutomatik)
        return;
    nummern_.PositionenNeuNummerieren();
    summen_.KalkBelegSumme(false, false, true);
}

// Deals with the additional order data as the position is saved. They are kept just for article
// type 9; if the article has become another type, data still being edited are discarded.
void PositionRegeln::auftragSpeichern(Table& t, int artikelTyp) {
    if (artikelTyp == 9 && hooks_.auftragTextUebernehmen)
        hooks_.auftragTextUebernehmen();
    if (!hooks_.auftragInBearbeitung || !hooks_.auftragInBearbeitung())
        return;
    const auto verwerfen = [this] {
        if (hooks_.auftragVerwerfen)
            hooks_.auftragVerwerfen();
    };
    if (artikelTyp != 9) {
        verwerfen();
        return;
    }
    // An empty result means success, a text is the error. A missing save hook therefore counts as
    // success, and nothing is discarded.
    const std::optional<QString> fehler =
        hooks_.auftragSpeichern ? hooks_.auftragSpeichern() : std::nullopt;
    if (!fehler)
        return;
    // The order data are lost, the position itself is still saved.
    verwerfen();
    // The second argument identifies the row by group, document and barcode: group 2, document
    // 117, barcode 5 give "2-117-5".
    core::ReportError(
        QStringLiteral("BelegPositionen.BeforePost"),
        feld(t, "BelegGruppeID").asString() + QLatin1Char('-') + feld(t, "BelegID").asString() +
            QLatin1Char('-') + feld(t, "Barcode").asString(),
        *fehler + QStringLiteral("|Fehler beim Speichern der Auftrags-Zusatzdaten!|") +
            (hooks_.auftragSchluessel ? hooks_.auftragSchluessel() : QString()));
}

// Additional order data still open belong to the edit being given up, so they are dropped with it.
void PositionRegeln::beforeCancel(Table&) {
    if (core::switches().EditionAuftrag && hooks_.auftragInBearbeitung &&
        hooks_.auftragInBearbeitung() && hooks_.auftragVerwerfen)
        hooks_.auftragVerwerfen();
}

// The row has its stored values again after the cancel, so the text lines are loaded anew to match
// it. Without an editor there is nothing to refill.
void PositionRegeln::afterCancel(Table&) {
    if (core::switches().System.BlockText && hooks_.editorVorhanden && hooks_.editorVorhanden() &&
        hooks_.positionTextZeilenLaden)
        hooks_.positionTextZeilenLaden();
}

}  // namespace vx::documents
