#pragma once

#include <QtGlobal>

namespace vx::batch {

// Action codes name the jobs of the runner; every code outside this range is unknown.
inline constexpr int kFirstActionCode = 0;
inline constexpr int kLastActionCode = 165;

// What the dispatcher itself does with a code, before any registered job is looked up.
enum class ActionKind {
    Job,         // a subsystem registers the job
    NoJob,       // no job: the "Ungültige Aktion" message
    EndsAtOnce,  // nothing runs, the run ends without a message
};

ActionKind actionKind(int code);

// The database conversion jobs run without the check of the logged-in employee.
bool skipsEmployeeCheck(int code);

// The subsystem that registers the job of `code` (3 addresses, 4 articles, 5 documents,
// 8 accounting, 9 stock, 11 batch jobs, 13 shipping); 0 for codes the dispatcher handles itself
// and for unknown codes.
int actionOwner(int code);

}  // namespace vx::batch
