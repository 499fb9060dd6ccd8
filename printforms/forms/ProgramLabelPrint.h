#pragma once

#include "addresses/AddressPrinting.h"
#include "printforms/forms/EtikettenDrucken.h"

#include <optional>

class TDatenModul;

namespace vx::printforms {

class DocumentPrinting;

// The label dialog's openers over the running program: the data module's forms and tables, the
// slot names of the settings, lists and labels printed by `printing`.
EtikettenDruckHooks programEtikettenHooks(TDatenModul& dm, DocumentPrinting& printing);

// The address windows' lists, labels, single forms and exports through the label dialog
// family; `hooks` gives its openers, nothing while the program has no print engine.
addresses::AddressPrinting addressPrinting(
    std::function<std::optional<EtikettenDruckHooks>()> hooks);

}  // namespace vx::printforms
