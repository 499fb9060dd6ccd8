#pragma once

#include <QString>
#include <QVariantList>

namespace vx::db {
class Table;
}

namespace vx::articles {

// The sort orders of the article entry grid, in the order of its drop-down.
enum class EntryGridOrder { Artikelnummer = 0, SuchCode = 1, Suchbegriff = 2, EANCode = 3 };

// The article cursor's index of a sort order ("" for the primary key).
QString entryGridIndex(EntryGridOrder order);

// The key the search field looks up. EAN codes are text of digits: the digits are searched as
// typed, leading zeros and all; a text that is no whole number searches "0".
QVariantList entryGridSearchKey(EntryGridOrder order, const QString& text);

// Positions the article cursor on the nearest key of the order's index.
void entryGridSearch(db::Table& artikel, EntryGridOrder order, const QString& text);

}  // namespace vx::articles
