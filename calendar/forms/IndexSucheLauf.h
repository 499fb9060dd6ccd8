#pragma once

#include <QString>

namespace vx::db {
class Table;
}

namespace vx::calendar {

// Shows the index search dialog on `index` in `mode`; the order is the index's only while it
// runs, whatever way it ends, and `suchtext` holds the dialog's text afterwards. The caller keeps
// the calculated texts attached meanwhile. False when the dialog may not open.
bool runIndexSearch(db::Table& index, const QString& caption, int mode, const QString& secondColumn,
                    QString& suchtext);

}  // namespace vx::calendar
