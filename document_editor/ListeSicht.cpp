/*
 * Switches the document table directly when there is no list window: each setter stores its one
 * choice and then applies group, order and filter together, so the other two stay in force.
 */
#include "document_editor/ListeSicht.h"

namespace vx::beleg {

void TabellenListe::filterSetzen(int filter) {
    filter_ = filter;
    anwenden();
}

void TabellenListe::gruppeWaehlen(int gruppe) {
    gruppe_ = gruppe;
    anwenden();
}

void TabellenListe::sortieren(int choice) {
    sortierung_ = choice;
    anwenden();
}

void TabellenListe::anwenden() {
    // Any number other than `Offene` and `Fertig` shows all documents.
    const documents::BelegAnzeige anzeige = filter_ == Offene   ? documents::BelegAnzeige::Offene
                                            : filter_ == Fertig ? documents::BelegAnzeige::Fertig
                                                                : documents::BelegAnzeige::Alle;
    documents::setBelegListe(belege_, sortierung_, gruppe_, anzeige);
}

}  // namespace vx::beleg
