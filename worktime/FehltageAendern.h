#pragma once

#include <QDate>
#include <QList>
#include <QString>

class TDatenModul;

namespace vx::worktime {

class TDatenModulArbeitszeit;

// Enters `code` on `tage` (or, without `eintragen`, removes the absences there) for the employee
// `benutzerId`, or as general days for 0. Days on or before the employee's last settlement are
// left out (told once); a day that holds an entry already is overwritten only after asking. All
// questions come first, then every change is written in one transaction: none of them or all.
// The earliest day written is marked for recomputation. False when nothing was written.
bool ChangeAbsences(TDatenModul& dm, TDatenModulArbeitszeit& az, int benutzerId, bool eintragen,
                    const QString& code, const QList<QDate>& tage);

}  // namespace vx::worktime
