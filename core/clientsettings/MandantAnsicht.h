#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <array>

namespace vx::core {

// What the windows that exist take from a loaded client: each window adapts itself to it when
// the client settings signal a load.
struct MandantAnsicht {
    bool terminalModus = false;
    int farbe = 0;
    bool mandantFarbe = false;  // the panels show the client colour
    bool telefonKurzwahl = false;
    bool rechnungsKopie = false;
    // The address editor's discount box: enabled only when the client leaves it to the address.
    int rabattdruck = -1;
    bool volumenpunkte = false;
    QString neuePreiseAbText;  // caption of the article editor's client-wide new prices
    bool durchschnittEKSichtbar = true;
    int fibuFormat = 0;
    bool fibuMenues = false;  // accounting menus of the document and open-item lists
    bool fibuKontenIndividuell = false;
    // Addresses, articles, documents, open items: the list counts as positioned already, so that
    // its first showing does not jump to the record opened last.
    std::array<bool, 4> listePositioniert{};
    bool objekte = false;
    QStringList objekteNamen;  // names of the extra production places 4 to 6

    bool operator==(const MandantAnsicht&) const = default;
};

enum ListeIndex { ListeAdressen = 0, ListeArtikel = 1, ListeBelege = 2, ListeOP = 3 };

// The caption of the address's invoice-copy box.
QString rechnungsKopieText(bool rechnungsKopie);
// The caption of the address's discount box for the client default (-1, 0, 1).
QString rabattdruckText(int rabattdruck);

}  // namespace vx::core

Q_DECLARE_METATYPE(vx::core::MandantAnsicht)
