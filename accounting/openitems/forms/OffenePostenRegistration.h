#pragma once

#include "accounting/openitems/forms/OffenePostenErweiterung.h"
#include "accounting/openitems/forms/TFormOffenePosten.h"

#include <vector>

namespace vx::ui {
class Catalogue;
}

namespace vx::accounting::openitems {

// The open-items window: its entry in the catalogue, its creation at the start (each of
// `erweiterungen` runs once on the new window), the open-items module of the main window and
// its release at the end. `regeln` gives the client's open-item rules.
void registerOffenePostenListe(ui::Catalogue& catalogue, TFormOffenePosten::RegelnZugang regeln,
                               std::vector<OffenePostenErweiterung> erweiterungen);

// The single window of the run; nullptr before the start created it.
TFormOffenePosten* formOffenePosten();

}  // namespace vx::accounting::openitems
