#pragma once

#include "printforms/forms/EtikettenDrucken.h"

class TDatenModul;

namespace vx::printforms {

class DocumentPrinting;

// The label dialog's openers over the running program: the data module's forms and tables, the
// slot names of the settings, lists and labels printed by `printing`.
EtikettenDruckHooks programEtikettenHooks(TDatenModul& dm, DocumentPrinting& printing);

}  // namespace vx::printforms
