#pragma once

#include <functional>

namespace vx::batch {

// Links of the runner to modules built above it; each installs its part at start-up.
struct RunnerHooks {
    // Whether the employee record of this number exists (the data module's employee table).
    // Not installed: no employee can be confirmed, so every job that needs the check is refused
    // as for a deleted employee.
    std::function<bool(int employeeId)> employeeExists;
    // The print engine's continue flag is cleared: an abort also stops a running print.
    std::function<void()> stopPrinting;
    // The runner went idle: the print engine's output mode returns to 0.
    std::function<void()> printIdle;
};

// The hooks of the program's runner.
RunnerHooks& runnerHooks();

}  // namespace vx::batch
