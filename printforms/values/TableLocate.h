#pragma once

#include <QString>

namespace vx::printforms {

struct FormState;
struct ValueRun;
class ValueReferences;

// "VL…"/"Vl…" without the "V": positions a table on the record of a key from the form and
// leaves the outcome in the run's TableUsed. Only the upper-case "L" reports a miss.
void TableLocate(FormState& state, ValueRun& run, ValueReferences& references,
                 const QString& command);

}  // namespace vx::printforms
