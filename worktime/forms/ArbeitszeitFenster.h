#pragma once

#include <QString>

class QWidget;

namespace vx::worktime {

class TDatenModulArbeitszeit;

// The master lists of working time, each made for one modal use next to `control` and released
// afterwards: to maintain them, or with `auswahl` to choose a record. The result is the `IDa`
// taken, "" when the list was closed without taking one (or could not open).
QString ShowFormAZZeiten(TDatenModulArbeitszeit& az, QWidget* control, bool auswahl);
QString ShowFormAZZuschlag(TDatenModulArbeitszeit& az, QWidget* control, bool auswahl);
QString ShowFormAZGrenzen(TDatenModulArbeitszeit& az, QWidget* control, bool auswahl);
// `filter` 1 lists the general codes only, 2 the personal ones, 0 all; the list is unfiltered
// again afterwards.
QString ShowFormAZMeldeCode(TDatenModulArbeitszeit& az, QWidget* control, bool auswahl, int filter);
// The rounding rules, maintained only.
void ShowFormAZRundung(TDatenModulArbeitszeit& az, QWidget* control);

// The year's absences of the employee `benutzerId`.
void ShowFormBenutzerUrlaub(TDatenModulArbeitszeit& az, int benutzerId);

// The employee form's "&Zeiten" items by position (0 production times ... 8 rounding values)
// for the employee `benutzerId` (0 for the items that concern no single employee).
void ZeitenOeffnen(TDatenModulArbeitszeit& az, int item, int benutzerId);

}  // namespace vx::worktime
