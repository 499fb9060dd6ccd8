#pragma once

#include "printforms/forms/EtikettenDrucken.h"

#include <functional>
#include <optional>

namespace vx::ui {
class Catalogue;
}

namespace vx::app {

// The document list's prints through the print dialog family: the list, the exports and the
// lists and exports by status of the current group, the turnover statistics, and the forms of
// its current position, "&Nachkalkulation drucken" (also F6 in the screen-printing edition)
// over the position's working times and "&Formular drucken", the order-bag forms. `hooks` gives
// the print dialog's openers, nothing while the program has no print engine.
void registerBelegListenDruck(
    ui::Catalogue& c, std::function<std::optional<printforms::EtikettenDruckHooks>()> hooks);

}  // namespace vx::app
