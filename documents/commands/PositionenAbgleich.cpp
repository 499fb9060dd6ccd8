/*
 * Copies article master data into document positions once the user has confirmed. Both runs go the
 * same way: check that TBelege has a usable row whose group may be written, ask, hold the switches
 * off, then look positions up in the article table by ArtikelIDa. One run walks the listed
 * documents and ends at the first failure. The other stays on the current document, reports a
 * failure and goes on with the next position.
 */
#include "documents/commands/PositionenAbgleich.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/OwnCursor.h"
#include "core/settings/Switches.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NumberText.h"
#include "documents/BelegSchalter.h"
#include "documents/FeldZugriff.h"
#include "documents/booking/BelegBuchung.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <exception>
#include <memory>

namespace vx::documents {

using db::Table;

namespace {

// The runs edit positions one by one: no re-totalling or position check per save. The headers
// are never put into edit: cancelling a header edit puts the editor's gross-price choice back
// and saves the header again.
class AbgleichSchalter {
public:
    // The guard lasts as long as this object, so a run keeps it as a named local until its loop is
    // done; an unnamed temporary would be gone before the first edit.
    explicit AbgleichSchalter(BelegSchalter& s) : guard_(s) {
        guard_->SummenAutomatik = false;
        guard_->PositionsPruefung = false;
    }

private:
    SchalterGuard guard_;
};

// Has to come first in the callers' conditions: GruppeID is read as a number only after the table
// is known to be open, to have a row and to have that field filled.
bool vorhanden(Table& t) {
    return t.isOpen() && !t.isEmpty() && !leer(t, "GruppeID");
}

}  // namespace

void AbgleichArtikeltyp(TDatenModul& dm, BelegSchalter& schalter) {
    Table& belege = *dm.TBelege;
    if (!vorhanden(belege) || !darfBelegSchreiben(feld(belege, "GruppeID").asInteger()))
        return;
    if (!ui::askYesNo(QStringLiteral(
            "Den ArtikelTyp und Warengruppe der Positionen mit der Artikelverwatung abgleichen?")))
        return;
    const AbgleichSchalter aus(schalter);
    std::unique_ptr<Table> eigen;
    Table& artikel = core::ownCursor(eigen, *dm.TArtikel);
    // The index must be chosen before the loop's first findKey, which searches by ArtikelIDa.
    artikel.setIndexName(QString());
    const bool blockText = core::switches().System.BlockText;
    Table& pos = *dm.TBelegPositionen;
    // The inner loop restarts at the first position for each document and relies on
    // TBelegPositionen following the row TBelege stands on.
    db::SnapshotWalk alle(belege);
    while (alle.next()) {
        for (pos.first(); !pos.eof(); pos.next()) {
            // A position without an article number, or with one the article table lacks, keeps its
            // type and group.
            if (leer(pos, "ArtikelIDa") || !artikel.findKey({feld(pos, "ArtikelIDa").asString()}))
                continue;
            const int typ = feld(pos, "ArtikelTyp").asInteger();
            const int typNeu = feld(artikel, "ArtikelTyp").asInteger();
            const QString gruppe = feld(pos, "WarenGruppeIDa").asString();
            const QString gruppeNeu = feld(artikel, "WarenGruppeIDa").asString();
            // With BlockText on, a position of type 4 keeps its type, though its product group is
            // still compared. Example: position type 4 and article type 1 give false with the
            // switch on and true with it off.
            const bool typAendern = typ != typNeu && !(blockText && typ == 4);
            if (!typAendern && gruppe == gruppeNeu)
                continue;
            pos.edit();
            try {
                if (typAendern)
                    feld(pos, "ArtikelTyp").setValue(typNeu);
                if (gruppe != gruppeNeu) {
                    // An article without a product group leaves the field null instead of storing
                    // an empty text.
                    if (gruppeNeu.isEmpty())
                        feld(pos, "WarenGruppeIDa").clear();
                    else
                        feld(pos, "WarenGruppeIDa").setValue(gruppeNeu);
                }
                pos.post();
            } catch (...) {
                // The exception may arrive before or after the row has left edit state, so
                // cancel() depends on that state. The rethrow ends the whole run; positions posted
                // earlier are not undone here.
                if (bearbeitet(pos))
                    pos.cancel();
                throw;
            }
        }
    }
}

void AbgleichLieferantenFremdartikelnummer(TDatenModul& dm, BelegSchalter& schalter) {
    Table& beleg = *dm.TBelege;
    if (!vorhanden(beleg) || !darfBelegSchreiben(feld(beleg, "GruppeID").asInteger()))
        return;
    if (!ui::askYesNo(QStringLiteral(
            "Die Fremd-Artikel-Nummer der Positionen mit der Artikelverwatung abgleichen?")))
        return;
    if (leer(beleg, "AdresseID")) {
        ui::showError(QStringLiteral("Dem Beleg ist keine Adresse zugewiesen!"));
        return;
    }
    const int adresse = feld(beleg, "AdresseID").asInteger();
    const AbgleichSchalter aus(schalter);
    std::unique_ptr<Table> eigenArtikel, eigenLieferanten;
    Table& artikel = core::ownCursor(eigenArtikel, *dm.TArtikel);
    artikel.setIndexName(QString());
    Table& lieferanten = core::ownCursor(eigenLieferanten, *dm.TArtikelLieferanten);
    lieferanten.setIndexName(QStringLiteral("ArtikelIdx"));
    const bool multi = core::switches().System.MultiLieferant;
    int anzahl = 0;
    {
        Table& pos = *dm.TBelegPositionen;
        for (pos.first(); !pos.eof(); pos.next()) {
            try {
                pos.edit();
                // Clearing first drops an outdated number when no supplier matches, and lets the
                // leer() test below tell whether the article's own supplier has already given one.
                feld(pos, "FremdArtikelIDa").clear();
                const QString nummer = feld(pos, "ArtikelIDa").asString();
                if (!nummer.isEmpty() && artikel.findKey({nummer})) {
                    if (feld(artikel, "LieferantID").asInteger() == adresse &&
                        !leer(artikel, "LieferantIDa")) {
                        feld(pos, "FremdArtikelIDa")
                            .setValue(feld(artikel, "LieferantIDa").value());
                        ++anzahl;
                    }
                    if (multi && leer(pos, "FremdArtikelIDa")) {
                        // Example: the document's address is 70, the article's own supplier is 12,
                        // and its rows here are 12 and 70. The first row is skipped, the second
                        // gives its number, and the break keeps it at one hit per position.
                        lieferanten.setRange({nummer}, {nummer});
                        for (lieferanten.first(); !lieferanten.eof(); lieferanten.next()) {
                            if (feld(lieferanten, "LieferantID").asInteger() != adresse)
                                continue;
                            feld(pos, "FremdArtikelIDa")
                                .setValue(feld(lieferanten, "LieferantIDa").value());
                            ++anzahl;
                            break;
                        }
                        lieferanten.cancelRange();
                    }
                }
                pos.post();
            } catch (const std::exception& e) {
                // A row left in edit would get in the way of moving on, so it is cancelled before
                // the loop continues with the next position.
                if (bearbeitet(pos))
                    pos.cancel();
                core::ReportError(QStringLiteral("FormBelege"),
                                  QStringLiteral("Abgleich FremdArtikelIDa"),
                                  QString::fromUtf8(e.what()));
            }
        }
    }
    ui::showInformation(core::FormatNumber(anzahl, 0) +
                        QStringLiteral(" Fremd-Artikel-Nummer zugewiesen."));
}

}  // namespace vx::documents
