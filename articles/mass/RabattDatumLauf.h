#pragma once

#include "articles/mass/PreisMassenfunktionen.h"

#include <QDate>
#include <optional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::articles {

// The tier price the address `adresse` pays for the article `artikel` stands on: its tier
// (PreisStaffel, read from `adressen`) with the pending new price once its date has come on
// `heute`; gross when the tier's column is a gross one (codes 0, 1, 4, a scheme's code taking
// the article's place). Nothing when the address does not exist.
std::optional<StaffelPreis> AdressStaffelPreis(TDatenModul& dm, db::Table& adressen, int adresse,
                                               db::Table& artikel, const QDate& heute);

// Stamps the discounts of all addresses with `datum`, with `vkErrechnen` pricing each article
// discount by its address's tier, net and to the client's price decimals. The discount cursor
// leaves its address for the walk and follows it again afterwards, also after an error, which
// is passed on; the discount in hand is then not saved.
RabattErgebnis RabattDatumAllerAdressen(TDatenModul& dm, const QDate& datum, bool vkErrechnen,
                                        const QDate& heute);

}  // namespace vx::articles
