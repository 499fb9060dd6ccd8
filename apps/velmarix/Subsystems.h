#pragma once

namespace vx::ui {
class Catalogue;
}

namespace vx::app {

// Every subsystem's windows, pickers and commands that do not need the running program's main
// window (the shell's wiring adds those): what the screenshot tool and the window smoke test
// open.
void registerSubsystems(ui::Catalogue& catalogue);

}  // namespace vx::app
