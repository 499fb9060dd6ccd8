#pragma once

#include <QDate>
#include <optional>

namespace vx::db {
class Table;
}

namespace vx::shell {

// The VAT rate in percent of rate `id` valid on `datum`, read by key; nothing when there is no
// such rate.
std::optional<double> MwStSatz(db::Table& mwstSaetze, int id, const QDate& datum);
// The VAT rate in percent of rate `id` valid on `datum`: the new rate from its AbDatum on, the
// old one before or without a date. An unknown rate is reported and gives 0.
double LoadMwStSatz(db::Table& mwstSaetze, int id, const QDate& datum);
// The same on the central data module's rates.
double LoadMwStSatz(int id, const QDate& datum);

}  // namespace vx::shell
