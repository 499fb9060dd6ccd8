#pragma once

#include <QDate>
#include <QString>
#include <functional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::shell::tasks {

// "Wartung nach … erreicht." and/or the due date of the interval maintenance of the item the
// inventory table stands on, joined by "und"; empty when neither is due by `limit`.
QString MaintenanceDetail(vx::db::Table& inventar, const QDate& limit);

// Offers every item whose notice is pending by `limit` (without a notice date too) once, with
// "&Nicht mehr melden", which switches the item's notice off for good in the name of
// `employee`. A save that fails ends the walk. The table's index and range stay changed.
void MeldeWartungen(vx::db::Table& inventar, const QDate& limit, int employee);

// The notice after login: nothing while switched off or done today (`meldung`, a day number);
// otherwise the inventory module on demand, whose tables must exist, the walk up to today +
// `tageVorher`, and the module freed again.
void MeldeWartungen(TDatenModul& dm, bool melden, int meldung, int tageVorher, const QDate& today,
                    int employee);

}  // namespace vx::shell::tasks
