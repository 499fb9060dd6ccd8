#pragma once

#include "core/jobs/ActionRegistry.h"

#include <functional>

namespace vx::addresses {
class TDatenModulMark;
}

namespace vx::batch {

class JobContext;

inline constexpr int kAktionAdressenMarkieren = 142;

// Marks the contact persons of the marked addresses (all, or the one in ParamID) that meet the
// choices in `marks.AnsWahl`: the first one takes over the address's own mark, the others are
// added; with the removal chosen, the marks of those who do not meet them go, and with keeping
// chosen an address keeps at least its own mark. Works on cursors of its own; the windows'
// cursors stay where they are. Each mark is saved alone; a failure stops the run.
void AdressenMarkieren(JobContext& job, addresses::TDatenModulMark& marks);

// Registers the job on the marks `marks` gives when it runs (nullptr: none open, the job fails).
bool registerMarkJob(ActionRegistry& registry, std::function<addresses::TDatenModulMark*()> marks);
void removeMarkJob(ActionRegistry& registry);

}  // namespace vx::batch
