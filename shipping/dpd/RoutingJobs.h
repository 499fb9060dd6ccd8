#pragma once

#include <functional>

class TDatenModul;

namespace vx::batch {
class ActionRegistry;
class BatchRunner;
}  // namespace vx::batch

namespace vx::shipping::dpd {

// The codes of the routing delivery's check and import.
inline constexpr int kRoutingCheckJob = 153;
inline constexpr int kRoutingImportJob = 154;

// Registers both jobs for the shipping subsystem; they work on the module of `dm`'s client. False
// when a code was refused.
bool RegisterRoutingJobs(batch::ActionRegistry& registry, std::function<TDatenModul*()> dm);

// The main window's command: the check, then on the user's word the import.
void ImportRoutingDaten(batch::BatchRunner& runner);

}  // namespace vx::shipping::dpd
