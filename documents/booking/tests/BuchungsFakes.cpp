/*
 * Implements the booking services' interfaces for the tests with plain table writes. A test sets
 * the public flags and queues first and hands dienste() to the booking code, which then calls back
 * in here. The interface methods defined in this file append their line to aufrufe before they
 * decide anything, so a refused or throwing call still shows up in the log. Methods with an effect
 * on data then write through cursor(), which opens one table object per name and folder on the
 * data module's database and keeps it. The cursors live on between calls, which is why methods
 * that search existing rows refresh first.
 */
#include "documents/booking/tests/BuchungsFakes.h"

#include "core/datamodule/TDatenModul.h"
#include "documents/FeldZugriff.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <gtest/gtest.h>

namespace vx::test {

using documents::BelegDaten;
using documents::feld;

namespace {

// A failed write leaves no record behind in the cursor, as the services' own cursors do.
void speichern(db::Table& t) {
    // post() can throw with the record still in insert or edit mode. Cancelling ends that mode, so
    // the next append() or edit() on the same kept cursor starts from a clean state; the exception
    // still reaches the booking code.
    try {
        t.post();
    } catch (...) {
        t.cancel();
        throw;
    }
}

// Counterpart of speichern for deletions. There is no pending record to cancel here, so the cursor
// is read again to match the table, and the error is passed on.
void loeschen(db::Table& t) {
    try {
        t.deleteRecord();
    } catch (...) {
        t.refresh();
        throw;
    }
}

}  // namespace

BuchungsFakes::BuchungsFakes(TDatenModul& dm) : dm_(dm) {}
// Defaulted here and not in the header, which only forward-declares db::Table: destroying cursors_
// needs the complete type.
BuchungsFakes::~BuchungsFakes() = default;

documents::BuchungsDienste BuchungsFakes::dienste() {
    // One object fills all six service slots, so the log holds the calls to different services in
    // their true order. The struct keeps pointers to this object, which therefore has to outlive
    // the booking code that uses it.
    return {this, this, this, this, this, this, {}};
}

// Returns the kept cursor for the table, opening it on first use. `like` supplies nothing but the
// folder, so the fake writes to the same store as the data module's own table without moving that
// table's position.
db::Table& BuchungsFakes::cursor(const char* table, const db::Table& like) {
    const QString name = QString::fromLatin1(table);
    for (auto& c : cursors_)
        if (c->tableName() == name && c->folder() == like.folder())
            return *c;
    // Held by unique_ptr so that references handed out earlier stay valid when the vector grows;
    // MengeBuchen and UmsatzBuchen hold two of them at once.
    cursors_.push_back(std::make_unique<db::Table>(*dm_.database()));
    db::Table& t = *cursors_.back();
    t.setFolder(like.folder());
    t.setTableName(name);
    t.open();
    return t;
}

// Confirms that the stored document still has the status the caller read. If b.Status is 1 and the
// row now says 2, or the row is gone, the answer is false.
bool BuchungsFakes::CheckMandantWaehrung(const BelegDaten& b) {
    aufrufe << QStringLiteral("CheckMandantWaehrung");
    if (sperreBeiPruefung)
        throw db::DbError(db::ErrorCode::RecordLocked, QStringLiteral("Datensatz gesperrt"),
                          QStringLiteral("Belege"));
    db::Table& t = cursor("Belege", *dm_.TBelege);
    // The row may have been changed through another cursor since this one last read it.
    t.refresh();
    return t.locate(QStringLiteral("GruppeID;ID"), {b.GruppeID, b.ID}) &&
           feld(t, "Status").asInteger() == b.Status;
}

bool BuchungsFakes::CheckDebitorenKonto(const BelegDaten&) {
    aufrufe << QStringLiteral("CheckDebitorenKonto");
    return debitorOk;
}

// Opens an item with Status "O", the mark OPStornieren searches for; the two methods have to agree
// on it.
bool BuchungsFakes::OPBuchen(const BelegDaten& b, QString&) {
    aufrufe << QStringLiteral("OPBuchen");
    db::Table& t = cursor("OffenePosten", *dm_.TOffenePosten);
    t.append();
    feld(t, "OPArt").setValue(QStringLiteral("O"));
    feld(t, "AdresseID").setValue(b.AdresseID);
    feld(t, "BelegID").setValue(b.ID);
    feld(t, "Betrag").setValue(b.BetragBrutto);
    feld(t, "Status").setValue(QStringLiteral("O"));
    speichern(t);
    return true;
}

bool BuchungsFakes::OPStornieren(const BelegDaten& b, QString& fehler) {
    aufrufe << QStringLiteral("OPStornieren");
    db::Table& t = cursor("OffenePosten", *dm_.TOffenePosten);
    t.refresh();
    // Matching on Status as well makes a second cancellation of the same document fail: the first
    // one has turned "O" into "S", so no open row is left and `fehler` is filled.
    if (!t.locate(QStringLiteral("BelegID;Status"), {b.ID, QStringLiteral("O")})) {
        fehler = QStringLiteral("Kein offener Posten");
        return false;
    }
    // The item is kept and marked, not deleted, so a test can still find it after the
    // cancellation.
    t.edit();
    feld(t, "Status").setValue(QStringLiteral("S"));
    speichern(t);
    return true;
}

bool BuchungsFakes::BarzahlungBuchen(const BelegDaten& b, int modus, QString&) {
    aufrufe << QStringLiteral("BarzahlungBuchen %1").arg(modus);
    db::Table& t = cursor("Kasse", *dm_.TKasse);
    t.append();
    feld(t, "BelegID").setValue(b.ID);
    // A negative modus is a reversal and is stored as a counter-entry: 119.00 with modus -1
    // becomes -119.00, while modus 0 or above keeps the sign.
    feld(t, "Betrag").setValue(modus < 0 ? -b.BetragBrutto : b.BetragBrutto);
    speichern(t);
    return true;
}

// `art` reaches the log alone; the row gets OPArt "G" whatever was passed.
bool BuchungsFakes::GutschriftBuchen(const BelegDaten& b, QChar art, QString&) {
    aufrufe << QStringLiteral("GutschriftBuchen %1").arg(art);
    db::Table& t = cursor("Zahlungen", *dm_.TZahlungen);
    t.append();
    feld(t, "OPArt").setValue(QStringLiteral("G"));
    feld(t, "AdresseID").setValue(b.AdresseID);
    feld(t, "BelegID").setValue(b.ID);
    feld(t, "Betrag").setValue(b.BetragBrutto);
    speichern(t);
    return true;
}

bool BuchungsFakes::VerbindlichkeitStornieren(const BelegDaten& b, QChar art, QString& fehler) {
    aufrufe << QStringLiteral("VerbindlichkeitStornieren %1").arg(art);
    db::Table& t = cursor("Zahlungen", *dm_.TZahlungen);
    t.refresh();
    // Takes the first payment row of this document, whatever its OPArt. As the row is deleted, a
    // second call finds nothing more from that credit and reports an error if no other row carries
    // the BelegID.
    if (!t.locate(QStringLiteral("BelegID"), {b.ID})) {
        fehler = QStringLiteral("Keine Gutschrift");
        return false;
    }
    loeschen(t);
    return true;
}

bool BuchungsFakes::MengeBuchen(const BelegDaten& b, int aktion, QString& fehler) {
    aufrufe << QStringLiteral("MengeBuchen %1").arg(aktion);
    // The box comes before the refusal, so a test can have both in one call.
    if (!mengeMeldung.isEmpty())
        ui::showInformation(mengeMeldung);
    // Refusing happens before any row is touched, so a false result leaves stock unchanged.
    if (mengeAbgelehnt.contains(aktion)) {
        fehler = QStringLiteral("Lagerbuchung abgelehnt");
        return false;
    }
    // Issues and reversed receipts take stock out; receipts and returns bring it back; the
    // rest moves reservations and orders, which the stock column stands for here.
    const int richtung = (aktion == 2 || aktion == 4 || aktion == 10)  ? -1
                         : (aktion == 1 || aktion == 3 || aktion == 9) ? 1
                                                                       : 0;
    db::Table& pos = cursor("BelegPositionen", *dm_.TBelegPositionen);
    db::Table& artikel = cursor("Artikel", *dm_.TArtikel);
    pos.refresh();
    artikel.refresh();
    // Walks the whole position table and picks out the document's rows by group and ID, since a
    // document ID alone does not identify its document.
    for (pos.first(); !pos.eof(); pos.next()) {
        if (feld(pos, "BelegGruppeID").asInteger() != b.GruppeID ||
            feld(pos, "BelegID").asInteger() != b.ID)
            continue;
        // A position without a matching article, such as a text line, moves no stock and is no
        // error.
        if (!artikel.locate(QStringLiteral("IDa"), {feld(pos, "ArtikelIDa").value()}))
            continue;
        artikel.edit();
        // Direction 0 adds the quantity to Reserviert. With a Menge of 3, action 2 turns a Bestand
        // of 10 into 7, action 1 turns it into 13, and action 5 leaves it alone and raises
        // Reserviert by 3.
        const char* spalte = richtung != 0 ? "Bestand" : "Reserviert";
        const double menge = feld(pos, "Menge").asFloat();
        feld(artikel, spalte)
            .setValue(feld(artikel, spalte).asFloat() + (richtung != 0 ? richtung * menge : menge));
        // Saved per position, so two positions of one article add up: the second reads the figure
        // the first one wrote.
        speichern(artikel);
    }
    return true;
}

bool BuchungsFakes::UmsatzBuchen(const BelegDaten& b, bool storno, QString&) {
    aufrufe << QStringLiteral("UmsatzBuchen 1,%1,%2,%3")
                   .arg(b.GruppeID)
                   .arg(b.ID)
                   .arg(storno ? QStringLiteral("true") : QStringLiteral("false"));
    db::Table& pos = cursor("BelegPositionen", *dm_.TBelegPositionen);
    db::Table& umsatz = cursor("ArtikelUmsatz", *dm_.TArtikelUmsatz);
    pos.refresh();
    umsatz.refresh();
    for (pos.first(); !pos.eof(); pos.next()) {
        if (feld(pos, "BelegGruppeID").asInteger() != b.GruppeID ||
            feld(pos, "BelegID").asInteger() != b.ID)
            continue;
        const QVariant artikel = feld(pos, "ArtikelIDa").value();
        // The turnover is kept as a quantity, not as money, and a cancellation counts it negative.
        const double wert = (storno ? -1 : 1) * feld(pos, "Menge").asFloat();
        // Client, year and month are constants, which makes the result independent of the day the
        // test runs. The first position of an article appends the row and later ones add to it: 3
        // booked and 3 cancelled leave a row with 0, not a missing row.
        if (umsatz.locate(QStringLiteral("MandantID;ArtikelIDa;Jahr;Monat"),
                          {1, artikel, 2026, 4})) {
            umsatz.edit();
            feld(umsatz, "RUmsatz").setValue(feld(umsatz, "RUmsatz").asFloat() + wert);
        } else {
            umsatz.append();
            feld(umsatz, "MandantID").setValue(1);
            feld(umsatz, "ArtikelIDa").setValue(artikel);
            feld(umsatz, "Jahr").setValue(2026);
            feld(umsatz, "Monat").setValue(4);
            feld(umsatz, "RUmsatz").setValue(wert);
        }
        speichern(umsatz);
    }
    return true;
}

void BuchungsFakes::BelegAufgabe(const BelegDaten&, int modus) {
    aufrufe << QStringLiteral("BelegAufgabe %1").arg(modus);
}

documents::MasseUebernahme BuchungsFakes::StoreMasseFragen(int, int, int barcode,
                                                           const QString& text) {
    aufrufe << QStringLiteral("StoreMasseFragen %1,%2").arg(barcode).arg(text);
    return masseAbbrechen ? documents::MasseUebernahme::Abbrechen
                          : documents::MasseUebernahme::Ergaenzen;
}

bool BuchungsFakes::StoreMasseInAdresse(int, int code, int, int barcode, int empfaengerId,
                                        documents::MasseUebernahme, QString&) {
    aufrufe
        << QStringLiteral("StoreMasseInAdresse %1,%2,%3").arg(code).arg(barcode).arg(empfaengerId);
    return true;
}

bool BuchungsFakes::BookAllMaterial(int, int, int barcode, bool storno, QString&) {
    // The suffix appears for reversals alone: barcode 5 logs "BookAllMaterial 5" or
    // "BookAllMaterial 5 storno".
    aufrufe << QStringLiteral("BookAllMaterial %1%2").arg(barcode).arg(storno ? " storno" : "");
    return true;
}

void BuchungsFakes::BelegDrucken(const BelegDaten& b) {
    aufrufe << QStringLiteral("BelegDrucken");
    db::Table& t = cursor("Belege", *dm_.TBelege);
    t.refresh();
    // Printing moves the stored document to status 2 through this class's own cursor, not through
    // TBelege. A document that cannot be found is passed over without an error.
    if (t.locate(QStringLiteral("GruppeID;ID"), {b.GruppeID, b.ID})) {
        t.edit();
        feld(t, "Status").setValue(2);
        speichern(t);
    }
}

// Takes the next prepared answer. A queued nullopt is a valid answer, whereas an empty queue marks
// the test as failed; ADD_FAILURE does not stop it, so the booking code still gets nullopt and can
// finish.
std::optional<int> BuchungsFakes::naechsteWahl(const QString& was) {
    aufrufe << was;
    if (wahlen.empty()) {
        ADD_FAILURE() << "unexpected choice " << qPrintable(was);
        return std::nullopt;
    }
    const std::optional<int> w = wahlen.front();
    wahlen.pop_front();
    return w;
}

std::optional<int> BuchungsFakes::speichernWahl(const QString& modus, const QStringList&,
                                                int vorgabe) {
    // Mode and default go into the log line so that a test can check which default was offered.
    // Both choice dialogs draw from the same queue, so answers must be queued in the order the
    // dialogs appear.
    return naechsteWahl(QStringLiteral("Wahl %1 %2").arg(modus).arg(vorgabe));
}

std::optional<int> BuchungsFakes::auswahl(const QString&, const QStringList&, const QStringList&) {
    return naechsteWahl(QStringLiteral("Auswahl"));
}

std::optional<documents::ObjektOrtWahl> BuchungsFakes::objektOrt(int aktion, int, int,
                                                                 int positionId) {
    aufrufe << QStringLiteral("ObjektOrt %1 %2").arg(aktion).arg(positionId);
    // Unlike the queued choices this answer is not used up; repeated questions get the same one.
    return objektOrtWahl;
}

}  // namespace vx::test
