#pragma once

#include <QStringList>

namespace vx::ui {

class DbGrid;

// The list windows' "Spalte hinzufügen": the field choice, made on first use and kept with the
// grid's window, offers `fieldNames`; after "Einfügen" with a field chosen its column is added at
// the right end of `grid`. True when a column was added.
bool addChosenColumn(DbGrid& grid, const QStringList& fieldNames);

// "Rechte Spalte entfernen": asks whether the right-most column is to go (named by its title, else
// its field) and removes it on Yes. True when it was removed.
bool removeRightColumn(DbGrid& grid);

}  // namespace vx::ui
