#pragma once

#include "printforms/printing/BelegDruck.h"

class TDatenModul;

namespace vx::printforms {

struct EngineState;

// The print dialog "Druckangaben" of a document's output over the data module's forms and print
// definitions, with the three choices of the settings, which it hands to `engine` on closing.
DruckDialog belegDruckDialog(TDatenModul& dm, EngineState* engine);

}  // namespace vx::printforms
