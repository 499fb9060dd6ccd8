#pragma once

#include <QString>
#include <optional>

namespace vx::db {
class Table;
}

namespace vx::articles {

// Converts `amount` from currency `from` into `to` by their factors in the currency table
// `waehrungen` (read by key; the cursor does not move): amount / factor(from) × factor(to),
// rounded to `decimals`. The same currency, or an empty `from`, gives the amount unchanged and
// unrounded. A currency that is not found or has the factor 0 shows its error box and gives
// nothing, so that the caller keeps the value it had.
std::optional<double> WaehrungUmrechnen(db::Table& waehrungen, const QString& from,
                                        const QString& to, double amount, int decimals);
// The same without the box: nothing with `error` set to the box's text.
std::optional<double> WaehrungUmrechnen(db::Table& waehrungen, const QString& from,
                                        const QString& to, double amount, int decimals,
                                        QString& error);

// The decimals of amounts in `waehrung`; 2 when it has none or is not found.
int WaehrungNachkomma(db::Table& waehrungen, const QString& waehrung);

}  // namespace vx::articles
