#pragma once

#include "printforms/values/ValueSources.h"

class TDatenModul;

namespace vx::printforms {

struct RunState;

// The value sources of the running program: the data module's tables, the client's language,
// decimals and price code, the switches of the settings.
ValueSources programValueSources(TDatenModul& dm);

// The employee and the client have their record in every run. The client's bank table is put
// on the client's first bank record, which counts only when it names a bank.
void markClientTables(RunState& run, TDatenModul& dm);

}  // namespace vx::printforms
