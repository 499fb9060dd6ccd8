/*
 * Holds the one hooks object, created on the first call.
 */
#include "core/jobs/RunnerHooks.h"

namespace vx::batch {

RunnerHooks& runnerHooks() {
    static RunnerHooks hooks;
    return hooks;
}

}  // namespace vx::batch
