/*
 * Steps postpone days by weeks or months, restarting when value or last step differs.
 */
#include "shell/tasks/TaskSteps.h"

namespace vx::shell::tasks {

bool StepWeek(PostponeDays& d) {
    if (d.step == PostponeDays::Weeks && d.tage % 7 == 0) {
        d.tage += 7;
        // 35 comes after 28; 42 gives false again.
        return d.tage == 35;
    }
    d.tage = 7;
    d.step = PostponeDays::Weeks;
    return false;
}

void StepMonth(PostponeDays& d) {
    if (d.step == PostponeDays::Months && d.tage % 30 == 0) {
        d.tage += 30;
        return;
    }
    d.tage = 30;
    d.step = PostponeDays::Months;
}

}  // namespace vx::shell::tasks
