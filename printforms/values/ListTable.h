#pragma once

#include <QString>

namespace vx::db {
class Table;
}

namespace vx::printforms {

struct FormState;
struct ValueRun;

// The list table of a list or report form from its definition ("%30", "%M1", "%T33" or a
// table file, then "/" index "/" start keys "/" end keys; "%" before keys makes that end
// exclusive, a lone "/" end repeats the start). The report table is slot 69. False when the
// run stopped.
bool SetListTable(FormState& state, ValueRun& run, const QString& definition);

// The key values of `values` (separated by `separator`, `quote` around a value that holds it)
// for the leading fields of the table's active index: empty is null, "{V…}" the value of that
// reference, a date that is none empty. Refused values are shown together in one box.
QVariantList SetRangeKeys(FormState& state, ValueRun& run, db::Table& table, const QString& values,
                          QChar quote, QChar separator);

}  // namespace vx::printforms
