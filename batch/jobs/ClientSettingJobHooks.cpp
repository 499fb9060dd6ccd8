/*
 * Holds the one shared set of hooks, created empty on first use.
 */
#include "batch/jobs/ClientSettingJobHooks.h"

namespace vx::batch {

ClientSettingJobHooks& clientSettingJobHooks() {
    static ClientSettingJobHooks hooks;
    return hooks;
}

}  // namespace vx::batch
