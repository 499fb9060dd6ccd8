/*
 * Stores a shipment number in the current record of TBelege and books that document, either scan
 * by scan or from two typed numbers. In the scan road `phase_` decides whether a text is read as a
 * document or as a shipment number, and the cursor of TBelege carries the found document from one
 * scan to the next. An order is booked first and then the invoice it came from; an invoice is
 * booked at once when fully delivered, otherwise it is copied into a backorder. The number is
 * saved before booking, and a failed save ends the pass.
 */
#include "document_editor/dispatch/Versand.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/DatasetHelpers.h"
#include "core/settings/Switches.h"
#include "core/tools/Clock.h"
#include "document_editor/BelegZusatzadresse.h"
#include "document_editor/Kontext.h"
#include "document_editor/Nummerierung.h"
#include "document_editor/PositionBulk.h"
#include "document_editor/PositionCopier.h"
#include "document_editor/dispatch/BelegCode.h"
#include "documents/BelegRegeln.h"
#include "documents/BelegTexte.h"
#include "documents/DocumentModule.h"
#include "documents/FeldZugriff.h"
#include "documents/booking/BelegBuchung.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/MessagesAfterwards.h"

#include <exception>
#include <optional>

namespace vx::beleg {

using documents::bearbeitet;
using documents::feld;

namespace {

// Group numbers as found in `GroupID`-style lookups here; the kind in `ArtID` is a separate value
// that `BelegArtGruppe` maps to a group.
constexpr int kAuftrag = 2;
constexpr int kRechnung = 4;

QString fehlertext(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

void speicherFehler(const QString& text) {
    ui::showError(text + QStringLiteral("\nFehler beim Speichern der Versandnummer!"));
}

QString nichtGefunden(int gruppe, int id) {
    return documents::BelegGruppeName(gruppe) + QStringLiteral(" Nummer ") + QString::number(id) +
           QStringLiteral(" nicht gefunden!");
}

// The fields a backorder does not take from its invoice.
const QStringList& rueckstandOhne() {
    // Numbering, position counters, barcode and instalment values belong to the invoice itself.
    // `Ausfuehrung` must stay out as well: it holds the shipment number just saved, and a filled
    // field would make the later scan of the backorder refuse it.
    static const QStringList felder{QStringLiteral("ID"),
                                    QStringLiteral("Ausfuehrung"),
                                    QStringLiteral("Positionen"),
                                    QStringLiteral("LetzteID"),
                                    QStringLiteral("Barcode"),
                                    QStringLiteral("Abschlag"),
                                    QStringLiteral("AbschlagNetto"),
                                    QStringLiteral("AbschlagMwSt"),
                                    QStringLiteral("AbschlagAnzahl")};
    return felder;
}

}  // namespace

Versand::Versand(Kontext& kontext, Nummerierung& nummerierung, PositionCopier& copier,
                 documents::BuchungsDienste dienste)
    : k_(kontext), nummerierung_(nummerierung), copier_(copier), dienste_(std::move(dienste)) {}

QString Versand::belegText() const {
    db::Table& b = k_.TBelege;
    if (!b.isOpen() || b.isEmpty())
        return {};
    return documents::BelegArtIDName(feld(b, "ArtID").asInteger()) + u' ' +
           feld(b, "ID").asString();
}

// The hook runs even when the phase stays the same, so a caller can use this to refresh the
// display.
void Versand::PhaseWechseln(int phase) {
    phase_ = phase;
    if (hooks.phaseGewechselt)
        hooks.phaseGewechselt();
}

void Versand::browsen() {
    // Moving an edited record would save it; the only edits here are this pass's own, which
    // are saved or given up before the cursor moves.
    if (bearbeitet(k_.TBelege))
        k_.TBelege.cancel();
}

// Moves the shared cursor of TBelege, so values still needed from the current record must be read
// before the call. The list is switched to the group first, then the record is sought by group and
// number together.
bool Versand::finden(int gruppe, int id) {
    browsen();
    if (hooks.gruppeZeigen)
        hooks.gruppeZeigen(gruppe);
    return k_.TBelege.locate(QStringLiteral("GruppeID;ID"), {gruppe, id});
}

// Errors in phase 1 leave the phase unchanged, so the next scan is again read as a document.
void Versand::ScanVerarbeiten(bool markiert, const QString& text) {
    if (phase_ == 1) {
        const BelegCodeErgebnis e =
            BelegCodeLesen(text, markiert, core::switches().System.ZeitGlobal, k_.dm().Mandant.ID);
        if (!e.code) {
            ui::showError(e.fehler);
            return;
        }
        const auto [gruppe, id] = *e.code;
        if (!finden(gruppe, id)) {
            ui::showError(nichtGefunden(gruppe, id));
            return;
        }
        // A document that already has an entry is refused here, before phase 2, so an existing
        // shipment number is not overwritten.
        const QString ausfuehrung = feld(k_.TBelege, "Ausfuehrung").asString();
        if (!ausfuehrung.isEmpty()) {
            ui::showError(QStringLiteral("Das Feld \"Ausführung\" ist nicht leer!\nWert: ") +
                          ausfuehrung);
            return;
        }
        PhaseWechseln(2);
        return;
    }
    // A marked scan here is a document barcode, not a shipment number. Yes keeps phase 2 and the
    // found document for another try; No goes back to waiting for a document.
    if (markiert) {
        if (!ui::askYesNo(QStringLiteral("Sie müssen jetzt die Versandnummer scannen!\r"
                                         "Für diesen Beleg erneut versuchen?")))
            PhaseWechseln(1);
        return;
    }
    // Phase 1 follows whether the number was stored, refused or cancelled; a retry begins with the
    // document barcode again.
    versandnummer(text);
    PhaseWechseln(1);
}

void Versand::versandnummer(const QString& text) {
    db::Table& b = k_.TBelege;
    // Cleared for each shipment number, because `rueckstand` reads the flag and a failure of an
    // earlier document must not discard this one's backorder.
    fehlgeschlagen_ = false;
    const int gruppe = feld(b, "GruppeID").asInteger();
    if (gruppe == kAuftrag) {
        // Booked only with its shipment number stored.
        if (!AusfuehrungSpeichern(text))
            return;
        buchen();
        // Both source values are read while the cursor is still on the order; `finden` below moves
        // it to the invoice.
        const int quelleArt = feld(b, "UebernommenAusArtID").asInteger();
        const int quelleId = feld(b, "UebernommenAusID").asInteger();
        if (documents::BelegArtGruppe(quelleArt) != kRechnung) {
            ui::showError(
                QStringLiteral("Dieser Auftrag wurde nicht aus einer Rechnung übernommen!"));
            return;
        }
        if (!finden(kRechnung, quelleId)) {
            ui::showError(nichtGefunden(kRechnung, quelleId));
            return;
        }
        // The cursor now stands on the source invoice. It was left unbooked when the backorder was
        // made, and the dispatch of that order books it here.
        BelegVersandBuchen();
    } else if (gruppe == kRechnung) {
        // Asked before anything is written, so Cancel leaves the invoice as it was.
        const ui::DialogResult komplett =
            ui::askYesNoCancel(QStringLiteral("Wurde die Bestellung komplett ausgeliefert?"));
        if (komplett == ui::DialogResult::Cancel)
            return;
        // A failed save leaves the invoice unbooked and makes no backorder.
        if (!AusfuehrungSpeichern(text))
            return;
        // The incomplete case does not book the invoice: its number is stored, and booking waits
        // for the dispatch of the backorder.
        if (komplett == ui::DialogResult::Yes)
            BelegVersandBuchen();
        else
            rueckstand();
    }
}

// Reports failure by message and return value instead of throwing. The edit is cancelled first, so
// the cursor does not keep a half-changed record that a later move would save.
bool Versand::speichern(const QString& ausfuehrung, bool mitAusfuehrung) {
    db::Table& b = k_.TBelege;
    try {
        b.edit();
        if (mitAusfuehrung)
            feld(b, "Ausfuehrung").setValue(ausfuehrung);
        else
            feld(b, "ValutaTage")
                .setValue(feld(b, "Belegdatum").asDate().daysTo(core::Clock::today()));
        b.post();
        return true;
    } catch (const db::Aborted&) {
        if (bearbeitet(b))
            b.cancel();
        speicherFehler(QStringLiteral("Speichern abgebrochen"));
    } catch (const std::exception& e) {
        if (bearbeitet(b))
            b.cancel();
        speicherFehler(fehlertext(e));
    }
    return false;
}

bool Versand::AusfuehrungSpeichern(const QString& text) {
    if (speichern(text, true))
        return true;
    fehlgeschlagen_ = true;
    return false;
}

void Versand::buchen() {
    documents::BelegBuchung(k_.dm(), dienste_).BelegBuchen(false);
}

void Versand::BelegVersandBuchen() {
    versandBuchen(nullptr);
}

// Books the current document together with its dispatch data. A null `ausfuehrung` leaves the
// field alone, for the scan road where the number is already stored; the manual road passes it in.
// From status 8 on the document counts as booked and is refused.
void Versand::versandBuchen(const QString* ausfuehrung) {
    db::Table& b = k_.TBelege;
    if (feld(b, "Status").asInteger() >= 8) {
        ui::showError(QStringLiteral("Die ") +
                      documents::BelegGruppeName(feld(b, "GruppeID").asInteger()) +
                      QStringLiteral(" Nummer ") + feld(b, "ID").asString() +
                      QStringLiteral(" wurde bereits gebucht!"));
        return;
    }
    try {
        // Shipment number and days go into one `post`, so the manual road stores both or neither.
        // Booking starts after this post has succeeded.
        b.edit();
        if (ausfuehrung)
            feld(b, "Ausfuehrung").setValue(*ausfuehrung);
        // Days from document date to today: an invoice dated five days ago gets 5, one dated today
        // gets 0.
        feld(b, "ValutaTage").setValue(feld(b, "Belegdatum").asDate().daysTo(core::Clock::today()));
        b.post();
    } catch (const db::Aborted&) {
        if (bearbeitet(b))
            b.cancel();
        return;
    } catch (const std::exception& e) {
        if (bearbeitet(b))
            b.cancel();
        speicherFehler(fehlertext(e));
        return;
    }
    buchen();
    // A delivery note with invoice goes on from its goods issue to its open item.
    if (feld(b, "Status").asInteger() == 7)
        buchen();
}

// Checks the inputs from the cheapest to the costliest and names the field to correct. Both texts
// are trimmed, so blanks alone count as empty.
Versand::Feld Versand::RechnungVersandBuchen(const QString& rechnung, const QString& versand) {
    const QString nummer = rechnung.trimmed();
    if (nummer.isEmpty()) {
        ui::showError(QStringLiteral("Geben Sie eine Rechnungs-Nummer ein!"));
        return Feld::Rechnung;
    }
    if (versand.trimmed().isEmpty()) {
        ui::showError(QStringLiteral("Geben Sie eine Versand-Nummer ein!"));
        return Feld::Versand;
    }
    // Limits the text to nine plain digits so that `toInt` stays within an int; "0012" is accepted
    // as 12. If the check fails, `finden` is not called and the cursor stays where it is.
    bool zahl = nummer.size() <= 9;
    for (QChar c : nummer)
        zahl = zahl && c >= u'0' && c <= u'9';
    if (!zahl || !finden(kRechnung, nummer.toInt())) {
        ui::showError(QStringLiteral("Rechnung nicht gefunden!"));
        return Feld::Rechnung;
    }
    db::Table& b = k_.TBelege;
    const int status = feld(b, "Status").asInteger();
    if (!feld(b, "Ausfuehrung").asString().isEmpty()) {
        ui::showError(QStringLiteral("Das Feld Ausführung dieser Rechnung ist nicht leer!"));
        return Feld::Rechnung;
    }
    // Must come before the check for status above 7: 20 would pass that one too and report a
    // cancelled invoice as booked.
    if (status == 20) {
        ui::showError(QStringLiteral("Die Rechnung wurde storniert!"));
        return Feld::Rechnung;
    }
    if (status > 7) {
        ui::showError(QStringLiteral("Die Rechnung wurde bereits gebucht!"));
        return Feld::Rechnung;
    }
    const QString text = versand.trimmed();
    versandBuchen(&text);
    return Feld::Keins;
}

// Makes an order, the backorder, from the invoice under the cursor. The head is copied and
// renumbered here, the positions follow in `rueckstandKopieren`. On success the cursor stays on
// the new order; on failure after the head copy it is sent back to the invoice.
void Versand::rueckstand() {
    db::Table& b = k_.TBelege;
    const int rechnung = feld(b, "ID").asInteger();
    Uebernahme& u = k_.uebernahme;
    // The source is noted before `CopyRecordAsNew`, since afterwards the fields of `b` belong to
    // the new record.
    u.QuelleArtID = feld(b, "ArtID").asInteger();
    u.QuelleGruppe = kRechnung;
    u.QuelleID = rechnung;
    u.QuelleDatum = feld(b, "Belegdatum").asDate();
    u.QuelleErfasstBenutzerID = feld(b, "ErfasstBenutzerID").asInteger();
    db::Table& adressen = k_.TBelegAdressen;
    bool mitAdresse = false;
    {
        // The address table is detached from its master for this one search, so that it goes by
        // the given group and number. The block ends the guard before the copying begins.
        const db::ViewGuard sicht(adressen);
        adressen.setMasterSource(nullptr);
        mitAdresse =
            adressen.locate(QStringLiteral("BelegGruppeID;BelegID"), {kRechnung, rechnung});
    }
    u.UebernahmeQuelleBelegAdresse = mitAdresse;

    if (!core::CopyRecordAsNew(b, rueckstandOhne()))
        return;
    // Overwrites what the copy brought along from the invoice: the new record starts as a fresh
    // order of kind 2, dated today.
    feld(b, "Status").setValue(1);
    feld(b, "Belegdatum").setValue(core::Clock::today());
    feld(b, "GruppeID").setValue(documents::BelegArtGruppe(2));
    feld(b, "ArtID").setValue(2);
    bool gespeichert = false;
    try {
        // The record must still be in insert state after numbering, because everything below
        // writes into it. Otherwise the flag skips the copying and the cleanup below runs.
        if (!nummerierung_.AssignBelegNummer() || b.state() != db::State::Insert)
            fehlgeschlagen_ = true;
        if (!fehlgeschlagen_) {
            // A copied remark is offered for confirmation and cleared if declined; without the
            // hook it is kept.
            if (!feld(b, "Bemerkung").asString().isEmpty() && hooks.bemerkung && !hooks.bemerkung())
                feld(b, "Bemerkung").clear();
            if (hooks.textbausteine)
                hooks.textbausteine(QStringLiteral("2"));
            // This link is what `versandnummer` follows when the backorder is dispatched, to find
            // and book the invoice. Without it that scan would end in an error message.
            feld(b, "UebernommenAusArtID").setValue(u.QuelleArtID);
            feld(b, "UebernommenAusID").setValue(rechnung);
            gespeichert = rueckstandKopieren(mitAdresse, rechnung);
        }
    } catch (const db::Aborted&) {
        // The rule that stopped it has told why.
    } catch (const std::exception& e) {
        ui::showError(fehlertext(e));
    }
    if (!gespeichert) {
        // Rolled back or never written: the cursors drop what they still hold of the copy.
        for (db::Table* t : {&k_.TBelegPositionen, &k_.TBelegAdressen}) {
            if (bearbeitet(*t))
                t->cancel();
            t->refresh();
        }
        try {
            if (b.state() == db::State::Insert)
                b.cancel();
        } catch (const db::Aborted&) {
            // A number that cannot be given back stays used by an entry marked aborted.
        }
        finden(kRechnung, rechnung);
        return;
    }
    if (hooks.printAfterSave)
        hooks.printAfterSave(4);
}

// Returns false when the choice of positions is not confirmed, before the transaction starts.
// Errors leave as exceptions, which `rueckstand` handles.
bool Versand::rueckstandKopieren(bool mitAdresse, int rechnung) {
    db::Table& b = k_.TBelege;
    db::Table& summe = k_.TBelegPosSumme;
    bool bestaetigt = false;
    // Optional, so that it can be ended by `reset` before the totals are calculated, yet still
    // ends by itself on an early return or exception.
    std::optional<PositionBulk> bulk;
    bulk.emplace(k_, kRechnung, rechnung);
    bulk->summenSelbst();
    // The copy counts its own positions from zero; the loop below raises both fields.
    feld(b, "Positionen").setValue(0);
    feld(b, "LetzteID").clear();
    // A missing dialog counts as not confirmed, so no backorder is made without a choice.
    bestaetigt = k_.dialoge.positionenWaehlen && k_.dialoge.positionenWaehlen();
    if (!bestaetigt)
        return false;
    // The backorder, its address and its positions are one transaction; boxes of the copy
    // follow the commit or rollback.
    const ui::MessagesAfterwards spaeter;
    // Declared after `spaeter` and therefore destroyed before it: an exception rolls back first,
    // and only then do held messages appear.
    db::Transaction tx(*k_.dm().database());
    if (mitAdresse)
        BelegZusatzadresse(k_.dm()).BelegZusatzadresseKopieren(kRechnung, rechnung, false, true);
    // With main A ticked, its element A1, main B unticked and its element B1, the loop copies A
    // and A1. An element's own `Checked` is not looked at. Elements before any main are skipped,
    // so `LetzteID` has been set by a copied main before it is lowered below.
    bool hauptGewaehlt = false;
    for (db::SnapshotWalk quelle(summe); quelle.next();) {
        // An element goes with its main position, under the number of the main copied last.
        const bool element = feld(summe, "ID2").asInteger() > 0;
        if (!element)
            hauptGewaehlt = feld(summe, "Checked").asBoolean();
        if (!hauptGewaehlt)
            continue;
        // After a main stored as 5, `LetzteID` is 4 while its element is copied, then takes the ID
        // that element received.
        if (element)
            feld(b, "LetzteID").setValue(feld(b, "LetzteID").asInteger() - 1);
        db::Table& ziel = k_.TBelegPositionen;
        ziel.append();
        copier_.CopyPosition(2, false, true);
        // Taken before `post`, while the new position is surely the current record. The head
        // carries them into the next round.
        const QVariant id = feld(ziel, "ID").value(), barcode = feld(ziel, "Barcode").value();
        ziel.post();
        feld(b, "LetzteID").setValue(id);
        feld(b, "Barcode").setValue(barcode);
        feld(b, "Positionen").setValue(feld(b, "Positionen").asInteger() + 1);
    }
    // The order matters: end the bulk copy, calculate the totals while the head is still unsaved,
    // save the head, commit.
    bulk.reset();
    k_.module().summen().KalkBelegSumme(false, false, true);
    b.post();
    tx.commit();
    return true;
}

}  // namespace vx::beleg
