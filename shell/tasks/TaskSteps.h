#pragma once

namespace vx::shell::tasks {

// The postpone days and the quick step that last set them.
struct PostponeDays {
    enum Step { None = 0, Weeks = 2, Months = 3 };
    int tage = 1;
    Step step = None;
};

// "&Woche": another week while weeks are being stepped, else one week. True when the days
// reached 35 and the note on commercial months is due.
bool StepWeek(PostponeDays& d);
// "&Monat": another 30 days while months are being stepped, else 30 days.
void StepMonth(PostponeDays& d);

}  // namespace vx::shell::tasks
