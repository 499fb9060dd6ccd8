#pragma once

#include <functional>

namespace vx::batch {
class ActionRegistry;
}

namespace vx::worktime {

class TDatenModulArbeitszeit;

// Books the settlement of the current record's employee on the module's settlement date.
inline constexpr int kAktionArbeitszeitBuchen = 70;

// `module`: the program's working-time module, nullptr while there is none (the job then fails).
bool registerArbeitszeitJobs(batch::ActionRegistry& registry,
                             std::function<TDatenModulArbeitszeit*()> module);
void removeArbeitszeitJobs(batch::ActionRegistry& registry);

}  // namespace vx::worktime
