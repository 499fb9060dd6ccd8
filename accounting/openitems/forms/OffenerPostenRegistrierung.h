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
// The editor on the open item `opId`, modally and next to `neben`: the list's table is moved to
// the item first. Nothing when the item is not found there or the editor may not open.
void offenerPostenZeigen(int opId, QWidget* neben);

}  // namespace vx::accounting::openitems
