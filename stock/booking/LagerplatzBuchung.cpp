/*
 * Moves stock between the place rows of LagerArtikel for the positions of one document. A normal
 * booking first runs the check over all positions, then takes the lock on row 0 if the check found
 * a row that keeps stock, books position by position and clears the marker at the end. A
 * re-booking run goes straight to the booking and turns missing rows into protocol lines. Nothing
 * is undone here on failure: rows already written are left to the transaction around the step.
 */
#include "stock/booking/LagerplatzBuchung.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NumberText.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/FeldZugriff.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "stock/booking/ArtikelBuchung.h"
#include "stock/booking/NeuBuchungsLauf.h"
#include "stock/booking/SchrittCursor.h"

#include <cmath>

namespace vx::stock {

using documents::feld;

namespace {

const QString kKontext = QStringLiteral("MengeBuchen");
const QString kSperre = QStringLiteral("MengeBuchen.MultiLagerLock");

QString fehlt(db::Table& pos, const db::Field& nummer) {
    return QStringLiteral(
               "Lagerbuchung Position %1: Artikel-Lagerzuweisung Nummer %2 nicht gefunden")
        .arg(feld(pos, "ID").asInteger())
        .arg(nummer.asString());
}

// Builds the name of a position field for one side: "Ab" and "LagerArtikelID" give
// "AbLagerArtikelID", the row the goods leave, and "Zu" gives the row they reach.
QString seitenFeld(const char* seite, const char* name) {
    return QLatin1String(seite) + QLatin1String(name);
}

}  // namespace

// Takes the unsigned group, so callers strip the sign of a reversal first. A number outside 1 to
// 10 comes back as its digits, which keeps the array access in range.
QString belegGruppeName(int gruppe) {
    static const char* const namen[] = {
        "Angebot",      "Auftrag",    "Lieferschein", "Rechnung",     "Gutschrift",
        "Preisanfrage", "Bestellung", "Stornierung",  "Wareneingang", "Schnell-Brief"};
    return gruppe >= 1 && gruppe <= 10 ? QString::fromUtf8(namen[gruppe - 1])
                                       : QString::number(gruppe);
}

// LagerArtikel is described by a throwaway table with the folder of the article table, so the
// cursor can be had without the warehouse module's own table.
db::Table& LagerplatzBuchung::zeilen() {
    db::Table like(*dm_.database());
    like.setFolder(dm_.TArtikel->folder());
    like.setTableName(QStringLiteral("LagerArtikel"));
    return cursor_.wie(like);
}

// `sperreNoetig` is only ever raised here, so the caller has to start it at false. The walk leaves
// `pos` behind its last row; whoever reads a position afterwards must move the cursor first.
bool LagerplatzBuchung::pruefen(db::Table& pos, bool& sperreNoetig) {
    db::Table& la = zeilen();
    // The two lists belong together by index: Regal of the row is compared with AbLagerRegal or
    // ZuLagerRegal of the position. A new place field needs an entry in both, and the loops below
    // need the new count.
    const char* const ortFelder[] = {"LagerOrtIDa", "Regal", "Boden", "Platz"};
    const char* const posFelder[] = {"LagerOrtIDa", "LagerRegal", "LagerBoden", "LagerPlatz"};
    for (pos.first(); !pos.eof(); pos.next()) {
        for (const char* seite : {"Ab", "Zu"}) {
            const db::Field& nummer = pos.fieldByName(seitenFeld(seite, "LagerArtikelID"));
            if (nummer.isNull())
                continue;
            if (!la.findKey({nummer.asInteger()})) {
                core::ReportError(kKontext, positionSchluessel(pos), fehlt(pos, nummer));
                return false;
            }
            if (feld(la, "KeinBestand").asInteger() == 0)
                sperreNoetig = true;
            bool anders = false;
            for (int i = 0; i < 4; ++i)
                anders = anders || pos.fieldByName(seitenFeld(seite, posFelder[i])).asString() !=
                                       feld(la, ortFelder[i]).asString();
            // A position whose four texts already match is not written at all.
            if (!anders)
                continue;
            pos.edit();
            for (int i = 0; i < 4; ++i)
                pos.fieldByName(seitenFeld(seite, posFelder[i]))
                    .setValue(feld(la, ortFelder[i]).value());
            speichern(pos);
        }
    }
    return true;
}

// Editing row 0 is what takes the lock, so two bookings of place stock cannot run side by side
// even if they touch different articles. The group, document and user written into the row serve
// the message a waiting user gets.
bool LagerplatzBuchung::sperren(int gruppe, int beleg, const QString& detail) {
    db::Table& la = zeilen();
    if (!la.findKey({0})) {
        la.append();
        feld(la, "ID").setValue(0);
        speichern(la);
        core::ReportError(kSperre, QString(),
                          QStringLiteral("Der Master-Datensatz für das Buchungsprotokoll musste "
                                         "neu erzeugt werden!"),
                          true);
    }
    try {
        la.edit();
    } catch (const db::DbError& e) {
        // Any other database error is no sign of a second booking and goes on to the caller.
        if (e.code() != db::ErrorCode::RecordLocked)
            throw;
        // Another booking holds the row: its marker names it once that booking has written it;
        // until then the lock's holder is all there is to name.
        la.refreshRecord();
        if (feld(la, "BelegGruppeID").isNull()) {
            core::ReportError(kSperre, detail,
                              e.message() + QStringLiteral("|Versuchen Sie den Vorgang erneut"));
            return false;
        }
        const int holder = feld(la, "GeaendertBenutzerID").asInteger();
        // The sign tells booking from reversal: -3 reads as "Stornierung des Lieferschein", 3 as
        // "Buchung des Lieferschein".
        const int alt = feld(la, "BelegGruppeID").asInteger();
        QString name = QStringLiteral("unbekannt (%1)").arg(holder);
        if (dm_.TBenutzerLink) {
            const QVariantList n =
                dm_.TBenutzerLink->lookup(QStringLiteral("ID"), {holder}, QStringLiteral("Name"));
            if (!n.isEmpty() && !n.first().toString().isEmpty())
                name = n.first().toString();
        }
        core::ReportError(
            kSperre, detail,
            QStringLiteral("MultiLagerBuchung: Die %1ung des %2 Nummer %3 durch %4 wurde noch "
                           "nicht erfolgreich abgeschlossen|Versuchen Sie den Vorgang erneut")
                .arg(alt < 0 ? QStringLiteral("Stornier") : QStringLiteral("Buch"),
                     belegGruppeName(std::abs(alt)), feld(la, "BelegID").asString(), name));
        return false;
    }
    feld(la, "BelegGruppeID").setValue(gruppe);
    feld(la, "BelegID").setValue(beleg);
    feld(la, "GeaendertBenutzerID").setValue(core::toolsGlobals().CurrentUserID);
    speichern(la);
    return true;
}

// Empties the marker so that the next lock conflict does not name a finished document: sperren
// takes a null BelegGruppeID to mean that the holder has not written its name yet. The user stays
// in the row.
void LagerplatzBuchung::freigeben() {
    db::Table& la = zeilen();
    if (!la.findKey({0}))
        return;
    la.edit();
    feld(la, "BelegGruppeID").clear();
    feld(la, "BelegID").clear();
    speichern(la);
}

bool LagerplatzBuchung::buchen(db::Table& pos, int aktion, int gruppe, double q,
                               NeuBuchungsLauf* lauf) {
    // Issue, goods in and the reversal of a goods back take from the from-place; the others
    // bring it back there.
    const bool abDazu = aktion == 1 || aktion == 4 || aktion == 9;
    // Without a run, a failed from-side ends the booking before the to-side is touched. With a
    // run, both sides are tried and the result is true in any case. For action 2 with q = 5 the
    // from-place loses 5 and the to-place gains 5; action 1 turns both signs round.
    if (!seite(pos, "Ab", abDazu, gruppe, q, lauf) && !lauf)
        return false;
    return seite(pos, "Zu", !abDazu, gruppe, q, lauf) || lauf;
}

bool LagerplatzBuchung::seite(db::Table& pos, const char* seite, bool dazu, int gruppe, double q,
                              NeuBuchungsLauf* lauf) {
    const db::Field& nummer = pos.fieldByName(seitenFeld(seite, "LagerArtikelID"));
    // A side without an assignment is not an error: the goods then leave or enter the place stock
    // on the other side alone.
    if (nummer.isNull())
        return true;
    db::Table& la = zeilen();
    if (!la.findKey({nummer.asInteger()})) {
        if (lauf)
            lauf->AddLine(fehlt(pos, nummer));
        else
            core::ReportError(kKontext, positionSchluessel(pos), fehlt(pos, nummer));
        return false;
    }
    // A row marked KeinBestand counts as booked but gets neither a quantity nor a stamp.
    if (feld(la, "KeinBestand").asInteger() != 0)
        return true;
    la.edit();
    db::Field& bestand = feld(la, "Bestand");
    bestand.setValue(
        core::RundeWert(dm_.Mandant.NachKommaMenge, bestand.asFloat() + (dazu ? q : -q)));
    // The group comes from the caller because it carries the sign of a reversal; the position
    // knows only the plain group.
    feld(la, "BelegGruppeID").setValue(gruppe);
    feld(la, "BelegID").setValue(feld(pos, "BelegID").value());
    feld(la, "BelegPositionID").setValue(feld(pos, "ID").value());
    feld(la, "BelegPositionID2").setValue(feld(pos, "ID2").value());
    speichern(la);
    return true;
}

// The sum leaves out the same KeinBestand rows that the booking leaves alone, so it follows
// exactly what seite writes. An article without rows gives 0.
double LagerplatzBuchung::bestand(const QString& artikel) {
    db::Table& la = zeilen();
    la.setIndexName(QStringLiteral("ArtikelIdx"));
    la.setRange({artikel}, {artikel});
    double summe = 0;
    for (la.first(); !la.eof(); la.next()) {
        if (feld(la, "KeinBestand").asInteger() == 0)
            summe += feld(la, "Bestand").asFloat();
    }
    la.cancelRange();
    return summe;
}

}  // namespace vx::stock
