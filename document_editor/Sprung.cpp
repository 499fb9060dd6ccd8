/*
 * Jumps between a document and the ones it was taken from or taken into. A jump checks the read
 * right, switches the list to the target's group, and carries the place of the second table
 * TBelegeLink over to TBelege by bookmark. The filter is lifted for the jump and remembered with
 * the document left, so that returning there brings it back. No jump starts while TBelege is being
 * edited.
 */
#include "document_editor/Sprung.h"

#include "core/employees/EmployeeRights.h"
#include "document_editor/Kontext.h"
#include "document_editor/ListeSicht.h"
#include "documents/BelegRegeln.h"
#include "documents/BelegTexte.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <cstdlib>

namespace vx::beleg {

using documents::feld;

Sprung::Sprung(Kontext& kontext, ListeSicht& liste) : k_(kontext), liste_(liste) {}

// Contracts carry negated groups: their rows are judged by the group they belong to, and no
// right is ever read at a negative place.
bool Sprung::lesen(int gruppe) const {
    const int g = std::abs(gruppe);
    // The range also protects the array index: 0 and 11 are refused before darfLesen or BelegLesen
    // is consulted.
    if (g < 1 || g > 10)
        return false;
    if (darfLesen)
        return darfLesen(g);
    return core::BenutzerRechte().BelegLesen[size_t(g)];
}

void Sprung::ListeAlleAnzeigen() {
    const int filter = liste_.filter();
    // With all documents already shown nothing is noted, so an earlier note survives a chain of
    // jumps.
    if (filter == ListeSicht::Alle)
        return;
    db::Table& b = k_.TBelege;
    // Key and filter are noted before the filter changes, while the table still stands on the
    // document being left.
    MerkGruppe = feld(b, "GruppeID").asInteger();
    MerkID = feld(b, "ID").asInteger();
    MerkFilter = filter;
    liste_.filterSetzen(ListeSicht::Alle);
}

void Sprung::ListeFilterZurueck(int gruppe, int id) {
    // Leaving 3/120 under Offene notes that key; a jump to 5/44 does not match, and the jump back
    // to 3/120 restores Offene. The note is then cleared, so it works once.
    if (gruppe != MerkGruppe || id != MerkID)
        return;
    MerkGruppe = 0;
    MerkID = 0;
    liste_.filterSetzen(MerkFilter == ListeSicht::Offene || MerkFilter == ListeSicht::Fertig
                            ? MerkFilter
                            : ListeSicht::Alle);
}

bool Sprung::aufLink() {
    // TBelegeLink must already stand on the target, as its current record supplies the bookmark.
    return k_.TBelege.gotoBookmark(k_.TBelegeLink.bookmark());
}

void Sprung::GotoQuellBeleg() {
    db::Table& b = k_.TBelege;
    // Moving an edited document would save it.
    if (!b.isOpen() || b.isEmpty() || documents::bearbeitet(b) || feld(b, "ID").isNull())
        return;
    const db::Field& art = feld(b, "UebernommenAusArtID");
    const db::Field& quelle = feld(b, "UebernommenAusID");
    if (art.isNull() || quelle.isNull() || art.asInteger() == 0 || quelle.asInteger() == 0) {
        ui::showInformation(QStringLiteral("Dieser Beleg wurde neu erfasst!"));
        return;
    }
    if (art.asInteger() < 1)
        return;
    const int gruppe = documents::BelegArtGruppe(art.asInteger());
    const int id = quelle.asInteger();
    {
        // The guard's block ends before einrichten, so it covers just the right check and the list
        // changes.
        const db::ControlsGuard ruhig(b);
        if (!lesen(gruppe)) {
            ui::showError(QStringLiteral("Kein Zugriff!"));
            return;
        }
        // The order counts: the document being left is noted before the group changes, and the
        // target key decides last whether the old filter returns.
        ListeAlleAnzeigen();
        if (gruppe != liste_.gruppe())
            liste_.gruppeWaehlen(gruppe);
        ListeFilterZurueck(gruppe, id);
    }
    if (einrichten)
        einrichten(gruppe);
    db::Table& link = k_.TBelegeLink;
    const db::ViewGuard sicht(link);
    // A range left from earlier use would hide the target from findKey.
    link.cancelRange();
    link.setIndexName(QString());
    // aufLink runs only after a hit; otherwise the bookmark could be that of another record.
    if (!link.findKey({gruppe, id}) || !aufLink())
        ui::showError(documents::BelegGruppeName(gruppe) + QStringLiteral(" Nummer ") +
                      QString::number(id) + QStringLiteral(" nicht gefunden!"));
}

void Sprung::ShowFolgeBelege() {
    db::Table& b = k_.TBelege;
    if (!b.isOpen() || b.isEmpty() || documents::bearbeitet(b))
        return;
    db::Table& link = k_.TBelegeLink;
    // Index and range come back on every way out.
    const db::ViewGuard sicht(link);
    const int art = feld(b, "ArtID").asInteger();
    const int id = feld(b, "ID").asInteger();
    link.cancelRange();
    link.setIndexName(QStringLiteral("UebernahmeIdx"));
    // Equal bounds keep just the records indexed under this art and number.
    link.setRange({art, id}, {art, id});
    link.first();
    const qint64 anzahl = link.isEmpty() ? 0 : link.recordCount();
    if (anzahl == 0) {
        ui::showInformation(QStringLiteral("Dieser Beleg wurde nicht übernommen!"));
        return;
    }
    // first() already put the table on the single follower, so no choice is needed.
    if (anzahl == 1) {
        GotoFolgeBeleg();
        return;
    }
    if (!folgeListe)
        return;
    const QString titel = documents::BelegGruppeName(feld(b, "GruppeID").asInteger()) +
                          QStringLiteral(" Nr. ") + QString::number(id) + QStringLiteral(", ") +
                          feld(b, "Belegdatum").asDate().toString(QStringLiteral("dd.MM.yyyy")) +
                          QStringLiteral(", ") + feld(b, "Zeile2").asString() +
                          QStringLiteral("   wurde übernommen in ...");
    // The jump goes to the record TBelegeLink stands on when the list closes; a missing answer
    // counts as no.
    if (folgeListe(titel).value_or(false))
        GotoFolgeBeleg();
}

// Expects TBelegeLink on the chosen follower, as ShowFolgeBelege leaves it.
void Sprung::GotoFolgeBeleg() {
    db::Table& b = k_.TBelege;
    db::Table& link = k_.TBelegeLink;
    if (documents::bearbeitet(b) || link.isEmpty())
        return;
    const int gruppe = feld(link, "GruppeID").asInteger();
    const int id = feld(link, "ID").asInteger();
    if (!lesen(gruppe)) {
        ui::showError(QStringLiteral("Sie haben keinen Zugriff auf ") +
                      documents::BelegArtName(gruppe, false) + QStringLiteral("!"));
        return;
    }
    {
        const db::ControlsGuard ruhig(b);
        ListeAlleAnzeigen();
        // The list is chosen by the positive group, -3 selecting 3, while the filter note is
        // compared with the signed group as stored.
        if (std::abs(gruppe) != liste_.gruppe())
            liste_.gruppeWaehlen(std::abs(gruppe));
        ListeFilterZurueck(gruppe, id);
    }
    if (einrichten)
        einrichten(gruppe);
    // A contract is not among the documents of its group the list shows.
    if (!aufLink())
        ui::showError(documents::BelegGruppeName(gruppe) + QStringLiteral(" Nummer ") +
                      QString::number(id) + QStringLiteral(" nicht gefunden!"));
}

}  // namespace vx::beleg
