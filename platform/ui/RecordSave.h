#pragma once

#include <QString>

namespace vx::db {
class Table;
}

namespace vx::ui {

// Writes the controls bound to `table` into its record and saves it. False when a control's
// value or the save was refused: a failed save shows its message, a check that stopped the save
// has told the user already. A record not being edited counts as saved.
bool postBoundRecord(db::Table& table);

// The save question when a window with a record being edited closes: an unchanged record is
// given up; otherwise `question` is asked, Yes saves, No gives the changes up. True when the
// window may close (nothing edited, given up, or saved).
bool askSaveRecord(db::Table& table, const QString& question);

}  // namespace vx::ui
