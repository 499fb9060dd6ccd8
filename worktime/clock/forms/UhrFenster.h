#pragma once

#include "worktime/ArbeitszeitHalter.h"
#include "worktime/clock/forms/TFormPersonalZeiterfassung.h"

#include <functional>

namespace vx::ui {
class Catalogue;
}

namespace vx::worktime {

// What the time-clock commands need from the program.
struct UhrFensterPorts {
    // The program's working-time module for one use (made for it when missing).
    std::function<ArbeitszeitHalter::Nutzung()> arbeitszeit;
    PersonalUhrDienste dienste;
};

// "PersonalZeiterfassung" (the time clock of the logged-in employee) and "Anmeldung" (who
// is signed in today).
void registerUhrFenster(ui::Catalogue& c, UhrFensterPorts ports);
void removeUhrFenster(ui::Catalogue& c);

}  // namespace vx::worktime
