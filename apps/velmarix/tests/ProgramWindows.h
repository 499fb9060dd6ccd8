#pragma once

#include "apps/velmarix/Subsystems.h"
#include "platform/ui/Catalogue.h"
#include "shell/ModuleRegistry.h"

namespace vx::test {

// The program's windows of the catalogue, registered once for the tests of this program.
inline void registerProgramWindows() {
    if (ui::catalogue().windows().empty())
        app::registerSubsystems(ui::catalogue());
}

// Ends the windows a test's start made, as the program's end does, and leaves the catalogue's
// windows registered for the tests that follow.
inline void endProgramWindows() {
    shell::ModuleRegistry& registry = shell::ModuleRegistry::instance();
    registry.runShutdown();
    registry.clear();
    app::registerSubsystems(ui::catalogue());
}

}  // namespace vx::test
