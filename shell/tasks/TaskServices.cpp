/*
 * Hands out one process-wide instance, created on the first call.
 */
#include "shell/tasks/TaskServices.h"

namespace vx::shell::tasks {

TaskServices& taskServices() {
    static TaskServices services;
    return services;
}

}  // namespace vx::shell::tasks
