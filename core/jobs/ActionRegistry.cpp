/*
 * Stores one handler per action code and admits it only after checking the code tables, so a
 * handler found here is not empty and was registered by the code's owner.
 */
#include "core/jobs/ActionRegistry.h"

#include "core/jobs/ActionCodes.h"

namespace vx::batch {

ActionRegistry& ActionRegistry::instance() {
    static ActionRegistry registry;
    return registry;
}

ActionRegistry::Refusal ActionRegistry::add(int code, int owner, JobHandler handler) {
    // Tested first because actionKind also answers NoJob for codes out of range.
    if (code < kFirstActionCode || code > kLastActionCode)
        return Refusal::UnknownCode;
    if (actionKind(code) != ActionKind::Job)
        return Refusal::NotAJobCode;
    if (actionOwner(code) != owner)
        return Refusal::WrongOwner;
    if (!handler)
        return Refusal::EmptyHandler;
    if (jobs_.contains(code))
        return Refusal::Duplicate;
    jobs_.insert(code, std::move(handler));
    return Refusal::None;
}

void ActionRegistry::remove(int code) {
    jobs_.remove(code);
}

// The pointer leads into the hash and holds only until the next add or remove.
const JobHandler* ActionRegistry::find(int code) const {
    const auto it = jobs_.constFind(code);
    return it == jobs_.constEnd() ? nullptr : &it.value();
}

}  // namespace vx::batch
