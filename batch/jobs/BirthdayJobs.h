#pragma once

#include <functional>

class TDatenModul;

namespace vx::batch {

class ActionRegistry;
class JobContext;

// The service jobs that bring the birthday list in line with the employees, addresses and
// contact persons: 51 posts every record with a birthday, 52 first empties what the records
// posted and then posts every record, also those without one.
inline constexpr int kAktionGeburtstageEinfach = 51;
inline constexpr int kAktionGeburtstageIntensiv = 52;

struct BirthdayJobPorts {
    // True right after the system settings were confirmed: 52 then empties the list without
    // asking first and without telling how many entries went.
    std::function<bool()> ohneRueckfrage;
};

// One run of 51 (`intensiv` false) or 52. Counter1 counts the entries added, changed or
// removed by the posting. The address table's filter is left off; the contact persons are a
// detail of the addresses again afterwards, also when the job fails.
void GeburtstagsverweisePruefen(JobContext& job, TDatenModul& dm, bool intensiv,
                                bool ohneRueckfrage);

bool registerBirthdayJobs(ActionRegistry& registry, TDatenModul& dm, BirthdayJobPorts ports);
void removeBirthdayJobs(ActionRegistry& registry);

}  // namespace vx::batch
