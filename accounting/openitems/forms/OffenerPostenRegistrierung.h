#pragma once

#include "accounting/openitems/forms/TFormOffenerPosten.h"

class TFormOffenePosten;

namespace vx::ui {
class Catalogue;
}

namespace vx::accounting::openitems {

// The editor of the run, made on first use on the open data module (nullptr without one).
TFormOffenerPosten* formOffenerPosten();
// Registers the editor window, made with the run's open-item notifications.
void registerOffenerPostenEditor(ui::Catalogue& catalogue, EreignisQuelle ereignisse);
// The list's "Offener Posten" button (and what clicks it: F3, Enter in the grid) opens the
// editor on the list's current item, modally and next to the list; F5 in the editor runs the
// list's quick search.
void editorAnbinden(TFormOffenePosten& liste);

}  // namespace vx::accounting::openitems
