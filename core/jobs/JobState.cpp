/*
 * Two partial resets of the shared fields: those named in neither, such as ParamID, JobYear,
 * KeywordMode and ShowRest, keep the last job's values.
 */
#include "core/jobs/JobState.h"

namespace vx::batch {

void JobState::resetParameters() {
    ConfirmAbort = false;
    LogVisible = false;
    JobVariante = -1;
    MeldeFehlende = true;
    PrinterSlot = -1;
    PresetMax = -1;
    UseCheckList = false;
    FortsetzPosition = 0;
}

void JobState::resetForStart() {
    JobOk = true;
    Cycling = false;
    AbortWho.clear();
    Counter0 = Counter1 = Counter2 = Counter3 = 0;
    WorkValue1 = WorkValue2 = 0;
    WorkText.clear();
}

}  // namespace vx::batch
