#pragma once

#include <QString>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::core {

// The keys of what a new client starts with, which its record names for new addresses,
// articles and documents.
inline constexpr int kStandardMwStSatzID = 1;  // 19 %
inline const QString kStandardSprache = QStringLiteral("D");
inline const QString kStandardLand = QStringLiteral("D");
inline const QString kStandardZahlungsbedingung = QStringLiteral("N14");

// Whether `table`'s store was created by this data module and nobody asked yet; the answer is
// given once, so that what a new table starts with is written a single time and never again
// once the user removed it.
bool neuAngelegt(TDatenModul& dm, const db::Table& table);

// What a new client needs to write an invoice, each written into its list when the list's
// table was just created: the VAT rates 19 % and 7 % without accounts, the client's currency,
// the country "D", the language "Deutsch" and the payment term "14 Tage netto". The client's
// record names those it was given where it names none yet, so that new addresses and articles
// take them. Everything can be edited and removed afterwards.
void createClientDefaults(TDatenModul& dm);

}  // namespace vx::core
