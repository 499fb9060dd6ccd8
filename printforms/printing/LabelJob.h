#pragma once

#include <functional>

namespace vx::batch {
class ActionRegistry;
class JobContext;
}  // namespace vx::batch

namespace vx::printforms {

// The label dialog's print as a job of the runner: its bar follows the records, and its abort
// ends the print.
inline constexpr int kAktionEtiketten = 5;

// Runs `labels` as job 5 ("Etiketten") under the program's runner once the job is registered;
// without it (the dialog on its own), or inside another job, `labels` runs at once with no job. True when `labels` said
// it printed and the job ran to its end.
bool runLabelJob(const std::function<bool(batch::JobContext* job)>& labels);

bool registerLabelJob(batch::ActionRegistry& registry);
void removeLabelJob(batch::ActionRegistry& registry);

}  // namespace vx::printforms
