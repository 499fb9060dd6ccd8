#pragma once

#include <QString>
#include <QVariantList>
#include <functional>

namespace vx::beleg {

class Kontext;
class PositionCopier;

// Where the positions offered for the current position come from.
enum class HerkunftWahl { Beleg = 1, AlleBelege = 2, Adresse = 3, Projekt = 4 };

// What the current document and position give the search.
struct HerkunftLage {
    int wahl = 0;
    QString artikel;  // of the current position; empty: none
    int gruppe = 0;   // chosen in the group dialog
    int belegGruppe = 0, belegId = 0, adresseId = 0, projektId = 0;
    QString projekt;
};

// The index (empty: primary), its range and the list's title for a choice.
struct HerkunftSicht {
    QString index;
    QVariantList schluessel;  // empty: no range
    QString titel;
    // The group has to be chosen before the list shows.
    bool gruppeNoetig = false;
    // The list shows each row's group.
    bool gruppeSpalte = false;
    // The user may look through one group after another.
    bool wiederholen = false;
};

HerkunftSicht herkunftSicht(const HerkunftLage& lage);

// Fills the current position from a position of this or other documents: the source chosen,
// for some sources a group, the list of matching positions, and the copy of the one taken.
class PositionHerkunft {
public:
    PositionHerkunft(Kontext& k, PositionCopier& copier) : k_(k), copier_(copier) {}

    // Whether the article list and the dialogs may be opened now; absent: they may.
    std::function<bool()> darfOeffnen;
    // Takes the typed article number into the position first; absent: nothing typed.
    std::function<void()> artikelNummerUebernehmen;
    // The group dialog: the group 1 to 10, 0 none.
    std::function<int()> gruppeWaehlen;
    // The list of TBelegPosSumme in the range set, with its caption; true when a position was
    // taken (the cursor stands on it). Absent: none is taken.
    std::function<bool(const QString& caption, bool gruppeSpalte)> positionWaehlen;

    void PositionUebernehmen();

private:
    Kontext& k_;
    PositionCopier& copier_;
    // The group chosen last; the list's caption names it.
    int gruppe_ = 0;
};

}  // namespace vx::beleg
