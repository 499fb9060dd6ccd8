/*
 * Counts the services still open for an address and turns the chosen ones into positions of the
 * invoice by rewriting their key fields in place, so no row is copied. The check counts, asks,
 * saves the head and then runs the take-over, which marks rows, lets the dialog change the marks
 * and moves what is marked. Both walk the second position cursor `TBelegPosSumme`, and new numbers
 * come from the head's counters.
 */
#include "document_editor/Leistungen.h"

#include "core/tools/ErrorReport.h"
#include "document_editor/Kontext.h"
#include "document_editor/Markierung.h"
#include "document_editor/PositionBulk.h"
#include "documents/FeldZugriff.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <exception>

namespace vx::beleg {

namespace {

using documents::bearbeitet;

db::Field& leistungFeld(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

// Puts the second position cursor on the open services of the address, away from the head.
void aufLeistungen(db::Table& s, int adresseId) {
    s.setMasterSource(nullptr);
    s.setFiltered(false);
    s.setIndexName(QStringLiteral("LeistungIdx"));
    // Start and end are the same key, so the range holds just the rows of this address in group 4
    // with `BelegID` -1. A row given another `BelegID` drops out of it.
    s.setRange({adresseId, 4, -1}, {adresseId, 4, -1});
    s.first();
}

}  // namespace

OffeneLeistungen Leistungen::zaehlen(int adresseId) {
    db::Table& s = k_.TBelegPosSumme;
    const db::ViewGuard sicht(s);
    aufLeistungen(s, adresseId);
    OffeneLeistungen n;
    for (; !s.eof(); s.next()) {
        ++n.anzahl;
        if (leistungFeld(s, "Bestellen").asInteger() == 1)
            ++n.automatisch;
    }
    return n;
}

// Also true when there was nothing to save. Only a refusal by the rules becomes false; other
// exceptions pass through to the caller.
bool Leistungen::belegSichern() {
    db::Table& b = k_.TBelege;
    if (!bearbeitet(b))
        return true;
    try {
        b.post();
    } catch (const db::Aborted&) {
        return false;
    }
    return true;
}

// False means the document save is still the caller's to do: no address, no open services, the
// user declined, or a save was refused.
bool Leistungen::OffeneLeistungenPruefen() {
    db::Table& b = k_.TBelege;
    if (leistungFeld(b, "AdresseID").isNull())
        return false;
    const OffeneLeistungen n = zaehlen(leistungFeld(b, "AdresseID").asInteger());
    if (n.anzahl == 0)
        return false;
    QString text =
        QStringLiteral("Die Adresse des Beleges hat %1 offene Leistungen, ").arg(n.anzahl);
    text += n.automatisch > 0
                ? QStringLiteral("davon sind %1 für die automatische Übernahme markiert.")
                      .arg(n.automatisch)
                : QStringLiteral("welche aber nicht für die automatische Übernahme markiert sind.");
    bool automatisch = false;
    // The three choices are offered only when at least one service is marked for automatic
    // take-over. Otherwise the Yes/No question can lead only to the list.
    if (n.automatisch > 0 && auswahl) {
        const std::optional<int> wahl = auswahl(
            QStringLiteral("%1 offene Leistungen, davon %2 automatische Übernahme")
                .arg(n.anzahl)
                .arg(n.automatisch),
            {QStringLiteral("&Automatisch"), QStringLiteral("&Liste"),
             QStringLiteral("&Abbrechen")},
            {QStringLiteral("Alle Leistungen übernehmen, welche für die automatische Übernahme "
                            "markiert sind."),
             QStringLiteral("Eine Liste aller offenen Leistungen zur Schnellauswahl anzeigen."),
             QStringLiteral("Keine Leistungen in die Rechnung übernehmen.")});
        // Closing the dialog counts like its third button; 0 takes the marked services at once, 1
        // opens the list.
        if (!wahl || *wahl == 2)
            return false;
        automatisch = *wahl == 0;
    } else if (!ui::askYesNo(text + QStringLiteral("\nLeistungen zur Übernahme anzeigen?"))) {
        return false;
    }
    // A refused save leaves the save button to try and report it.
    if (!belegSichern())
        return false;
    // The head was saved just before, so when nothing is taken, the cancel in there drops only the
    // edit it opened itself.
    LeistungenUebernehmen(automatisch, true);
    // Saved unless the take-over's own save was refused.
    return !bearbeitet(b);
}

int Leistungen::LeistungenUebernehmen(bool automatisch, bool belegSpeichern) {
    if (dialogDarfOeffnen && !dialogDarfOeffnen())
        return 0;
    db::Table& b = k_.TBelege;
    db::Table& s = k_.TBelegPosSumme;
    int genommen = 0;
    try {
        if (!bearbeitet(b))
            b.edit();
        {
            const PositionBulk bulk(k_);
            const db::ViewGuard sicht(s);
            aufLeistungen(s, leistungFeld(b, "AdresseID").asInteger());
            if (s.eof()) {
                if (!automatisch)
                    ui::showInformation(QStringLiteral(
                        "Zur Adresse der Rechnung liegen keine offenen Leistungen vor!"));
            } else {
                // Sets every mark from `Bestellen`, in both directions, so marks left from earlier
                // do not count. The automatic run takes exactly these; the dialog starts with them
                // as its proposal.
                for (; !s.eof(); s.next())
                    MarkeSetzen(s, leistungFeld(s, "Bestellen").asInteger() == 1);
                bool nehmen = true;
                // A missing dialog is treated like a declined one. The marks are removed again so
                // that none stay behind on open services.
                if (!automatisch && (!dialogZeigen || dialogZeigen() != ui::DialogResult::Yes)) {
                    AlleMarkieren(s, false);
                    nehmen = false;
                }
                // Each service draws its number and its barcode as a new position does, so that
                // neither repeats one of the positions already there.
                int nummer = leistungFeld(b, "LetzteID").isNull()
                                 ? leistungFeld(b, "Positionen").asInteger()
                                 : leistungFeld(b, "LetzteID").asInteger();
                int barcode = leistungFeld(b, "Barcode").asInteger();
                const bool projekt = !leistungFeld(b, "ProjektID").isNull();
                // With `LetzteID` 7, `Barcode` 12 and two marked services, the rows become 8/13
                // and 9/14, and the head ends at 9 and 14. Each pass either steps over an unmarked
                // row or removes a marked one from the range, so the loop ends although it
                // restarts at the first row after each save.
                for (s.first(); nehmen && !s.eof();) {
                    if (!Markiert(s)) {
                        s.next();
                        continue;
                    }
                    s.edit();
                    leistungFeld(s, "BelegID").setValue(leistungFeld(b, "ID").value());
                    leistungFeld(s, "ID").setValue(nummer + 1);
                    leistungFeld(s, "Barcode").setValue(barcode + 1);
                    for (const char* name :
                         {"MatchCode", "WaehrungIDa", "Belegdatum", "EmpfangsCode"})
                        leistungFeld(s, name).setValue(leistungFeld(b, name).value());
                    if (projekt)
                        leistungFeld(s, "ProjektID").setValue(leistungFeld(b, "ProjektID").value());
                    // Cleared in the same save that moves the row, so it arrives in the invoice
                    // unmarked.
                    leistungFeld(s, "Checked").setValue(false);
                    s.post();
                    ++nummer;
                    ++barcode;
                    ++genommen;
                    // The head follows every saved one, so that a failure later keeps them apart.
                    leistungFeld(b, "LetzteID").setValue(nummer);
                    leistungFeld(b, "Barcode").setValue(barcode);
                    leistungFeld(b, "Positionen")
                        .setValue(leistungFeld(b, "Positionen").asInteger() + 1);
                    // The saved one left the range.
                    s.first();
                }
            }
        }
        // Only while browsing, so a position being edited is not disturbed.
        if (k_.TBelegPositionen.state() == db::State::Browse)
            k_.TBelegPositionen.refresh();
        // Without `belegSpeichern` the head stays in edit mode with its raised counters, and
        // saving it is up to the caller.
        if (belegSpeichern) {
            if (genommen > 0)
                belegSichern();
            else
                b.cancel();
        }
    } catch (const db::Aborted&) {
        // The rules said why.
    } catch (const std::exception& e) {
        core::ReportError(QStringLiteral("Leistungen übernehmen"), QStringLiteral("Rechnung"),
                          QString::fromUtf8(e.what()));
    }
    // After a failure this still counts the services posted before it.
    return genommen;
}

}  // namespace vx::beleg
