#include "printforms/printing/LabelJob.h"

#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/jobs/JobContext.h"
#include "core/jobs/RunJob.h"

#include <QScopeGuard>

namespace vx::printforms {

namespace {

constexpr int kLabelJobOwner = 11;

// The print the dialog handed the runner, while job 5 runs it; the runner runs one job at a
// time.
std::function<bool(batch::JobContext*)>* pendingLabels = nullptr;
bool labelJobRegistered = false;

}  // namespace

bool runLabelJob(const std::function<bool(batch::JobContext* job)>& labels) {
    // Inside another job (a report key's run) the labels are part of that job.
    if (!labelJobRegistered || batch::runner().isBusy())
        return labels(nullptr);
    bool printed = false;
    std::function<bool(batch::JobContext*)> run = [&](batch::JobContext* job) {
        printed = labels(job);
        return printed;
    };
    pendingLabels = &run;
    const auto done = qScopeGuard([] { pendingLabels = nullptr; });
    batch::JobStart start;
    start.aktion = kAktionEtiketten;
    start.headline = QStringLiteral("Etiketten");
    const std::optional<batch::JobErgebnis> result = batch::runJob(batch::runner(), start);
    return printed && result && result->vollstaendig;
}

bool registerLabelJob(batch::ActionRegistry& registry) {
    labelJobRegistered = registry.add(kAktionEtiketten, kLabelJobOwner, [](batch::JobContext& job) {
        if (!pendingLabels || !(*pendingLabels)(&job))
            job.state().JobOk = false;
    }) == batch::ActionRegistry::Refusal::None;
    return labelJobRegistered;
}

void removeLabelJob(batch::ActionRegistry& registry) {
    registry.remove(kAktionEtiketten);
    labelJobRegistered = false;
}

}  // namespace vx::printforms
