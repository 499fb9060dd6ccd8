#pragma once

#include <memory>

class TDatenModul;

namespace vx::ui {
class Catalogue;
}

namespace vx::app {

// Every subsystem's windows, pickers and commands that do not need the running program's main
// window (the shell's wiring adds those): what the screenshot tool and the window smoke test
// open.
void registerSubsystems(ui::Catalogue& catalogue);

// Every subsystem's record rules on the tables of the started data module; they stay while the
// result lives, which must end before the data module does.
std::shared_ptr<void> installSubsystemRules(TDatenModul& dm);

}  // namespace vx::app
