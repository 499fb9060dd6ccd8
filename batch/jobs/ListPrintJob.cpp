/*
 * Runs one form print as a batch job: the handler fetches the print engine when the job starts,
 * prints from the form table's current record and folds the result into JobOk. A missing engine,
 * or a form table that is absent, closed or empty, fails the job before anything is printed.
 */
#include "batch/jobs/ListPrintJob.h"

#include "batch/jobs/JobSupport.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/JobContext.h"
#include "platform/db/Table.h"
#include "printforms/printing/DocumentPrinting.h"

namespace vx::batch {

namespace {

constexpr int kListPrintJobBatchJobs = 11;

void ListeDrucken(JobContext& job, printforms::DocumentPrinting* printing) {
    JobState& s = job.state();
    s.ShowRest = true;
    // A preset of 0 is handed on too; only a negative one leaves the maximum alone.
    if (s.PresetMax > -1)
        job.SetMaximum(s.PresetMax);
    db::Table* form = jobs::dataModule(true).TFormulare;
    if (!printing || !form || !form->isOpen() || form->isEmpty()) {
        s.JobOk = false;
        return;
    }
    // The print stands first in the condition, so it runs whatever JobOk holds, and an earlier
    // failure outlives a good print.
    s.JobOk = printing->PrintFormular(*form, s.PrinterSlot) && s.JobOk;
}

}  // namespace

bool registerListPrintJob(ActionRegistry& registry,
                          std::function<printforms::DocumentPrinting*()> printing) {
    return registry.add(kAktionListeDrucken, kListPrintJobBatchJobs,
                        [printing = std::move(printing)](JobContext& job) {
                            ListeDrucken(job, printing ? printing() : nullptr);
                        }) == ActionRegistry::Refusal::None;
}

void removeListPrintJob(ActionRegistry& registry) {
    registry.remove(kAktionListeDrucken);
}

}  // namespace vx::batch
