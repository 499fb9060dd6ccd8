/*
 * Ends a print job that a run left open, either printing or dropping it, and asks the user before
 * any drop.
 */
#include "printforms/printing/HeldPrintJob.h"

#include "platform/ui/DialogService.h"
#include "printforms/printing/DocumentPrinting.h"

namespace vx::printforms {

namespace {

bool confirmDiscard() {
    return ui::askYesNo(QStringLiteral("Wollen Sie den Druckjob wirklich verwerfen?"),
                        ui::DialogResult::No);
}

}  // namespace

void PrintHeldJob(DocumentPrinting& printing) {
    printing.endHeldJob(true);
}

bool DiscardHeldJob(DocumentPrinting& printing) {
    if (!printing.jobHeld() || !confirmDiscard())
        return false;
    printing.endHeldJob(false);
    return true;
}

void EndHeldJobBeforeClosing(DocumentPrinting& printing) {
    if (!printing.jobHeld())
        return;
    // The answer is negated: yes passes false and drops the job, no passes true and prints it.
    printing.endHeldJob(!confirmDiscard());
}

}  // namespace vx::printforms
