/*
 * Runs a label print as a job of the batch runner. run() leaves a pointer to the caller's function
 * in pending_ and starts the job; the handler that registerJob() added calls it with the job's
 * context, and its result comes back through a local flag. While unregistered or with the runner
 * busy, run() calls the function directly with a null job.
 */
#include "printforms/printing/LabelJob.h"

#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/jobs/JobContext.h"
#include "core/jobs/RunJob.h"

#include <QCoreApplication>
#include <QScopeGuard>

namespace vx::printforms {

namespace {

constexpr int kLabelJobOwner = 11;

}  // namespace

bool LabelJob::run(const std::function<bool(batch::JobContext* job)>& labels) {
    if (!registered_ || runner_.isBusy())
        return labels(nullptr);
    bool printed = false;
    const std::function<bool(batch::JobContext*)> print = [&](batch::JobContext* job) {
        printed = labels(job);
        return printed;
    };
    pending_ = &print;
    // pending_ points at a local of this call, so it is cleared on every way out, exceptions
    // included.
    const auto done = qScopeGuard([this] { pending_ = nullptr; });
    batch::JobStart start;
    start.aktion = kAktionEtiketten;
    start.headline = QStringLiteral("Etiketten");
    const std::optional<batch::JobErgebnis> result = batch::runJob(runner_, start);
    return printed && result && result->vollstaendig;
}

bool LabelJob::registerJob(batch::ActionRegistry& registry) {
    registered_ = registry.add(kAktionEtiketten, kLabelJobOwner, [this](batch::JobContext& job) {
        job.SetHeadline(QCoreApplication::applicationName() +
                        QStringLiteral(" - Etiketten drucken ..."));
        if (!pending_ || !(*pending_)(&job))
            job.state().JobOk = false;
    }) == batch::ActionRegistry::Refusal::None;
    return registered_;
}

void LabelJob::removeJob(batch::ActionRegistry& registry) {
    if (registered_)
        registry.remove(kAktionEtiketten);
    registered_ = false;
}

}  // namespace vx::printforms
