/*
 * Connects three action codes with the two financial reports and passes each the job, the data
 * module and its parameters. Parameters are read when a job runs, not when it is registered. The
 * handlers hold a pointer to this object, so it must outlive their registration.
 */
#include "accounting/reports/FinanzReportJobs.h"

#include "accounting/reports/ReportFinanzStatus.h"
#include "accounting/reports/ReportUmsatzsteuer.h"
#include "core/jobs/ActionCodes.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/JobContext.h"

namespace vx::accounting::reports {

bool FinanzReportJobs::registerJobs(batch::ActionRegistry& registry) {
    using Refusal = batch::ActionRegistry::Refusal;
    const auto add = [&registry](int code, batch::JobHandler handler) {
        return registry.add(code, batch::actionOwner(code), std::move(handler)) == Refusal::None;
    };
    bool ok = add(kAktionUmsatzsteuer, [this](batch::JobContext& job) {
        ReportUmsatzsteuer(job, dm_, {job.state().JobYear, VonMonat, BisMonat}, false);
    });
    // The add stands before ok in the condition, so one refused code does not keep the later ones
    // from being registered.
    ok = add(kAktionEinnahmenUeberschuss,
             [this](batch::JobContext& job) {
                 job.state().ConfirmAbort = true;
                 // Overwrites the shared months: job 155 then covers the whole year until its
                 // caller sets them again.
                 VonMonat = 1;
                 BisMonat = 12;
                 ReportUmsatzsteuer(job, dm_, {job.state().JobYear, 1, 12}, true);
             }) &&
         ok;
    ok = add(kAktionFinanzStatus,
             [this](batch::JobContext& job) {
                 job.state().ConfirmAbort = true;
                 ReportFinanzStatus(job, dm_, FinanzStatus);
             }) &&
         ok;
    return ok;
}

void FinanzReportJobs::removeJobs(batch::ActionRegistry& registry) {
    for (const int code : {kAktionUmsatzsteuer, kAktionEinnahmenUeberschuss, kAktionFinanzStatus})
        registry.remove(code);
}

}  // namespace vx::accounting::reports
