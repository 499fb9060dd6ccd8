#pragma once

#include <QString>

namespace vx::db {
class Table;
}

namespace vx::worktime {

// Whether the month `monat`/`jahr` of the employee `benutzerId` may be settled now: the view
// `arbeitszeiten` is put on the latest opening or settlement record on or before the month's
// end. Empty when it may, else the reason (settled already, a gap, no opening record).
QString AbrechnungsMonatPruefen(db::Table& arbeitszeiten, int benutzerId, int monat, int jahr);

}  // namespace vx::worktime
