#pragma once

#include "accounting/openitems/forms/TFormOffenerPosten.h"

namespace vx::ui {
class Catalogue;
}

namespace vx::accounting::openitems {

// The editor of the run, made on first use on the open data module (nullptr without one).
TFormOffenerPosten* formOffenerPosten();
// Registers the editor window, made with the run's open-item notifications.
void registerOffenerPostenEditor(ui::Catalogue& catalogue, EreignisQuelle ereignisse);

}  // namespace vx::accounting::openitems
