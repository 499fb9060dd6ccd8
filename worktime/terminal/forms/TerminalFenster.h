#pragma once

#include "worktime/terminal/forms/TFormZeiterfassung.h"

#include <functional>

class QWidget;
class TDatenModul;

namespace vx::ui {
class Catalogue;
}

namespace vx::worktime {

class TDatenModulZeit;

// What the terminal's start needs from the program.
struct TerminalPorts {
    std::function<TDatenModul*()> datenModul;
    // The client the command line named.
    std::function<int()> zeitMandant;
};

// What the clock screen gives the working window, filled before the window is made; empty
// members while there is none.
TerminalRahmen& terminalRahmen();
// Fills `r.collectScanKey`: the keys of the working window are collected into scans framed as
// the active client sets it, and run for the terminal's employee.
void installScanKey(TerminalRahmen& r);

// The time data module and the working window of the run (nullptr while there is none). Both are
// made once at the terminal's start and live until FreeTerminal.
TDatenModulZeit* DatenModulZeit();
TFormZeiterfassung* FormZeiterfassung();
void CreateDatenModulZeit(TDatenModul& dm);
void CreateFormZeiterfassung(TDatenModul& dm);
void FreeTerminal();

// "TFormZeiterfassung": the terminal switches to its client and shows the working window until
// it closes; "Mandant <n> für Zeiterfassung nicht gefunden!" when the client cannot be opened.
void registerTerminal(ui::Catalogue& c, TerminalPorts ports);
void removeTerminal(ui::Catalogue& c);

}  // namespace vx::worktime
