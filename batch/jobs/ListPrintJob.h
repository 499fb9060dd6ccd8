#pragma once

#include "core/jobs/ActionRegistry.h"

#include <functional>

namespace vx::printforms {
class DocumentPrinting;
}

namespace vx::batch {

// The cash book, a list or a data export printed under the runner, which shows the run's
// progress and lets it be stopped.
inline constexpr int kAktionListeDrucken = 147;

// Job 147 prints the form the data module's form table stands on, as one run on the runner's
// printer slot, with the runner's preset count as its maximum. The job fails when the print
// did, and when the engine is still busy with another run. `printing` is asked when the job
// runs; nullptr: no engine, the job fails.
bool registerListPrintJob(ActionRegistry& registry,
                          std::function<printforms::DocumentPrinting*()> printing);
void removeListPrintJob(ActionRegistry& registry);

}  // namespace vx::batch
