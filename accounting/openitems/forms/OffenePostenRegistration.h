#pragma once

#include "accounting/openitems/forms/OffenePostenErweiterung.h"
#include "accounting/openitems/forms/TFormOffenePosten.h"

#include <vector>

class QWidget;

namespace vx::db {
class Table;
}
namespace vx::ui {
class Catalogue;
}

namespace vx::accounting::openitems {

// What the window reaches of the active client: its open-item rules and its payment list.
struct OffenePostenZugang {
    TFormOffenePosten::RegelnZugang regeln;
    TFormOffenePosten::ZahlungenZugang zahlungen;
};

// The open-items window: its entry in the catalogue, its creation at the start (each of
// `erweiterungen` runs once on the new window), the open-items module of the main window, the
// address list's payables overview and its release at the end.
void registerOffenePostenListe(ui::Catalogue& catalogue, OffenePostenZugang zugang,
                               std::vector<OffenePostenErweiterung> erweiterungen);

// The single window of the run; nullptr before the start created it.
TFormOffenePosten* formOffenePosten();

// The receivables of address `adresseId` in the window, shown modally over `parent`; the window's
// own filter and view come back afterwards.
void offenePostenKonto(QWidget* parent, int adresseId);

// The employee's data at logout: the window's view, once it was applied or given up.
bool offenePostenAnsichtSpeichern(db::Table& benutzer);

}  // namespace vx::accounting::openitems
