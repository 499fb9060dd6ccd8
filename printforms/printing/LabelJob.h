#pragma once

#include <functional>

namespace vx::batch {
class ActionRegistry;
class BatchRunner;
class JobContext;
}  // namespace vx::batch

namespace vx::printforms {

// The label dialog's print as a job of the runner: its bar follows the records, and its abort
// ends the print.
inline constexpr int kAktionEtiketten = 5;

// Job 5 of one runner: the print the dialog hands over is kept here while the job runs it. The
// assembly makes one beside the other print jobs and registers it.
class LabelJob {
public:
    explicit LabelJob(batch::BatchRunner& runner) : runner_(runner) {}
    LabelJob(const LabelJob&) = delete;
    LabelJob& operator=(const LabelJob&) = delete;

    bool registerJob(batch::ActionRegistry& registry);
    void removeJob(batch::ActionRegistry& registry);

    // Runs `labels` as job 5 ("Etiketten") under the runner once the job is registered; without
    // it, or inside another job (a report key's run), `labels` runs at once with no job. True
    // when `labels` said it printed and the job ran to its end.
    bool run(const std::function<bool(batch::JobContext* job)>& labels);

private:
    batch::BatchRunner& runner_;
    // The print the dialog handed over, while job 5 runs it; the runner runs one job at a time.
    const std::function<bool(batch::JobContext*)>* pending_ = nullptr;
    bool registered_ = false;
};

}  // namespace vx::printforms
