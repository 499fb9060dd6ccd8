#pragma once

#include "core/jobs/ActionRegistry.h"

#include <functional>

class TDatenModul;

namespace vx::batch {

class JobContext;

// What moving an address's references uses of modules built above the data module.
struct AddressReferenceHooks {
    // Re-points the archived files of address `from` of the client `owner` that keeps the
    // addresses to address `to`; links `to` already has are dropped. False when it failed. Not
    // installed: the archive step fails while the archive is in use.
    std::function<bool(int owner, int from, int to)> moveLinks;
};

// The hooks of the program's job.
AddressReferenceHooks& addressReferenceHooks();

inline constexpr int kAktionVerweiseUmtragen = 14;

// Every reference to the current address of Adressen (the source) goes over to the address in
// ParamID (the target), first in the documents of each sub-client that shares the active
// client's addresses, then in the active client's tables. Runs under the booking lock; each
// moved record, each merged pair and each document with its positions is one transaction, and
// the first failure stops the run with everything before it kept, so a second run moves the
// rest. The source record itself is left as it is.
void AdresseVerweiseUmtragen(JobContext& job, TDatenModul& dm, const AddressReferenceHooks& hooks);

// Registers the job under the batch subsystem; false when the code was refused.
bool registerAddressReferenceJob(ActionRegistry& registry = ActionRegistry::instance(),
                                 const AddressReferenceHooks& hooks = addressReferenceHooks());

}  // namespace vx::batch
