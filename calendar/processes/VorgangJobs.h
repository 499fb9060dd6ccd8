#pragma once

#include <functional>

class TDatenModul;

namespace vx::batch {
class ActionRegistry;
class BatchRunner;
class JobContext;
}  // namespace vx::batch

namespace vx::db {
class Table;
}

namespace vx::calendar::tasks {
class TaskRules;
}

namespace vx::calendar::processes {

class TDatenModulVorgang;

inline constexpr int kAktionFristenCheck = 12;
inline constexpr int kAktionAktiveZaehlen = 121;
// The booking lock's code while the deadline check runs.
inline constexpr int kFristenCheckSperre = 16;

// The processes module, created on demand; nullptr when it cannot be.
using VorgangModul = std::function<TDatenModulVorgang*()>;

// The deadline check of outside reactions: every open process waiting for one whose deadline
// has passed is closed (kind 1) or put back on its employee's desk (kind 2), each with its
// task, its counter change and itself in one transaction.
void VorgangFristenCheck(batch::JobContext& job, const VorgangModul& modul,
                         tasks::TaskRules* taskRules);
// One expired process `p` with its task, appended through `aufgabe`.
void VorgangFristAbgelaufen(TDatenModulVorgang& m, db::Table& p, db::Table& aufgabe,
                            tasks::TaskRules* taskRules);
// Sets the count of open processes of every type to the real one.
void VorgaengeZaehlen(batch::JobContext& job, TDatenModulVorgang& m);

// Registers jobs 12 and 121; false when a code was refused.
bool registerVorgangJobs(batch::ActionRegistry& registry, VorgangModul modul,
                         std::function<tasks::TaskRules*()> taskRules);
void removeVorgangJobs(batch::ActionRegistry& registry);

// At a client's choice: runs the deadline check once a day, under the booking lock, writing
// today's date only after a check that ended well. A busy runner, a job not registered or a
// lock held elsewhere skip it and write nothing. True when the check ran.
bool FristenCheckBeiMandantWahl(TDatenModul& dm, batch::BatchRunner& runner);

}  // namespace vx::calendar::processes
