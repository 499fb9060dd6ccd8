#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace vx::worktime {

class TDatenModulArbeitszeit;

// One attendance of today in the signed-in list; `name` only on an employee's first row.
struct AnmeldeZeile {
    QString name, von, bis, zeit;
    // Still present: no end yet.
    bool offen = true;
};

// Today's attendance records of all employees in the order of the date index, with the name
// ("<number> - <name>", "<number> - unbekannt") on the first row of each employee.
QList<AnmeldeZeile> AnmeldeZeilen(TDatenModulArbeitszeit& az, const QDate& heute);

}  // namespace vx::worktime
