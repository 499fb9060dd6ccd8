#pragma once

#include <QString>

namespace vx::db {
class Field;
}

namespace vx::printforms {

struct FormState;
struct ValueRun;
struct ValueSources;
class ValueReferences;

// "VL…"/"Vl…" without the "V": positions a table on the record of a key from the form and
// leaves the outcome in the run's TableUsed. Only the upper-case "L" reports a miss.
void TableLocate(FormState& state, ValueRun& run, ValueReferences& references,
                 const QString& command);

// The content of the extra field `name` (without its "#") of the current record of table
// `number`; nullptr when the record has no such value.
const db::Field* NamedFieldReference(const ValueSources& sources, int number, const QString& name);

}  // namespace vx::printforms
