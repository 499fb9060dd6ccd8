#pragma once

#include <QString>
#include <QtGlobal>

namespace vx::batch {

// The runner's fields that callers and jobs share. The runner lives for the whole program run,
// so they carry over from one job to the next except where a reset below clears them.
struct JobState {
    // False after an abort, a job error or an exception; callers read it after the run.
    bool JobOk = true;
    // The abort button asks before it stops the job.
    bool ConfirmAbort = false;
    // The job knows its total: the remaining time is estimated.
    bool ShowRest = false;
    // The total is unknown: the bar starts again at 0 and no percentage is shown.
    bool Cycling = false;
    // The job starts with the (empty) log shown.
    bool LogVisible = false;
    // Who stopped the job; "vom Benutzer" after the abort button.
    QString AbortWho;

    // Result counters; what each counts is told with the job. Zeroed at each start.
    qint32 Counter0 = 0;
    qint32 Counter1 = 0;
    qint32 Counter2 = 0;
    qint32 Counter3 = 0;

    // Parameters a caller sets for one job.
    qint16 JobYear = 0;
    qint16 JobVariante = -1;
    qint32 ParamID = 0;
    quint8 KeywordMode = 0;
    bool MeldeFehlende = true;
    qint16 PrinterSlot = -1;
    qint32 PresetMax = -1;
    bool UseCheckList = false;
    qint32 FortsetzPosition = 0;

    // Scratch fields of the running job, cleared at its start.
    qint16 WorkValue1 = 0;
    qint16 WorkValue2 = 0;
    QString WorkText;

    // The parameters that return to their idle values whenever the runner closes.
    void resetParameters();
    // What every start clears: the outcome, the counters and the scratch fields.
    void resetForStart();
};

}  // namespace vx::batch
