#pragma once

#include <QDate>
#include <QString>
#include <optional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::printforms {

// Run values of the forms that come from the program's tables and settings rather than from
// the run itself.

// The client's stock-taking date, "dd.mm.yyyy"; empty without one.
QString stockTakingDateText(const TDatenModul& dm);

// Whether the promotional price of the article `article` stands on applies at the web-shop
// export date of the settings.
bool actionPriceValid(db::Table& article);

// The article number of the first component of the set or produced article `article` stands
// on, read through a cursor of its own on `assemblies` and looked up in `articles`; nothing when
// the article has none.
std::optional<QString> firstComponent(db::Table* article, db::Table& assemblies,
                                      db::Table& articles);

// The months of a period in one year: "1 / 2026" for one, "1 - 6 / 2026" for more.
QString monthRangeText(const QDate& from, const QDate& to);

// The dunning text the address prints with its dunning letter: of the address `addresses`
// stands on, else of the current dunning item's; nothing when the address prints none.
// std::nullopt with `missing` set to the number when the item's address is not there.
std::optional<QString> dunningText(db::Table& addresses, db::Table* dunningItems, int& missing);

}  // namespace vx::printforms
