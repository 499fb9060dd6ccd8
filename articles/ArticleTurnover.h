#pragma once

namespace vx::db {
class Table;
}

namespace vx::articles {

// The turnover row's totals, each field empty counting as 0: Abgang, Verkauft, Widerruf,
// Abschreibung and Umsatz.
void TArtikelUmsatzCalcFields(db::Table& umsatz);

// Adds the five calculated totals to a turnover cursor (once) and computes them from its rules.
void addTurnoverTotals(db::Table& umsatz, const char* rule);

}  // namespace vx::articles
