#pragma once

#include "batch/jobs/ClientSettingJobHooks.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/RunnerHooks.h"

class TDatenModul;

namespace vx::batch {

// The job codes of the follow-ups of the client settings, the index rebuilds and the database
// conversions.
inline constexpr int kAktionDoppeltIndex = 30;
inline constexpr int kAktionGutschriften = 31;
inline constexpr int kAktionBankInListe = 32;
inline constexpr int kAktionBankInAdresse = 33;
inline constexpr int kAktionRechnungsKopie = 34;
inline constexpr int kAktionAdressenIndex = 90;
inline constexpr int kAktionTelefonIndex = 122;
inline constexpr int kAktionDruckerUmtragen = 129;
inline constexpr int kAktionPasswoerter = 134;

// Registers the follow-up jobs of the client settings (30 to 34). They work on the program's
// data module and the active client's tables, and take the other modules' routines from
// `hooks`. False when a code was refused (a second registration).
bool registerClientSettingJobs(ActionRegistry& registry = ActionRegistry::instance(),
                               const ClientSettingJobHooks& hooks = clientSettingJobHooks());

// Registers the conversions 129 and 134. The contact-form renumbering (130) adds one on every
// run and the follow-up and note moves (151, 152) read tables no layout of this program holds,
// so those codes stay without a job.
bool registerConversionJobs(ActionRegistry& registry = ActionRegistry::instance());

// Registers the rebuilds of the address word index (90) and the phone index (122).
bool registerIndexJobs(ActionRegistry& registry = ActionRegistry::instance());

// All of the above and the move of an address's references (14), once at program start.
bool registerCoreJobs(ActionRegistry& registry = ActionRegistry::instance(),
                      const ClientSettingJobHooks& hooks = clientSettingJobHooks());

// Lets the runner confirm the logged-in employee from the employee table of `dm`, which must
// outlive the runner's use of the hook.
void installRunnerHooks(TDatenModul& dm, RunnerHooks& hooks = runnerHooks());

}  // namespace vx::batch
