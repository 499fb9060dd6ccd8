#pragma once

#include "core/jobs/BatchRunner.h"

#include <QString>
#include <functional>
#include <optional>

namespace vx::batch {

// A job started from a command: the runner must be free, an optional question decides, then the
// runner is shown modally with the job.
struct JobStart {
    int aktion = 0;
    QString headline;
    QString frage;  // a Yes/No question asked first; empty: none
    int maximum = 100;
    int variante = -1;
    // Shown when no job is registered for the code; empty: jobNichtVerfuegbarText(headline).
    QString nichtVerfuegbar;
    // Sets the job's own parameters (year, record number ...) after the code was accepted.
    std::function<void(JobState&)> parameter;
    // Work that must succeed before the job, after the question (emptying the table the job
    // fills again); false: the job does not start. Runs while nothing else can take the runner.
    std::function<bool()> vorbereitung;
};

// What the runner left behind: whether the job ran to its end, and its counters.
struct JobErgebnis {
    bool vollstaendig = false;
    qint32 counter1 = 0;
    qint32 counter2 = 0;
    qint32 counter3 = 0;
};

// Whether the runner may take a job now; when not, the user has been told.
bool mayStartJob(BatchRunner& runner);

// Runs one job. Nothing when it did not start: the runner is busy, the question was declined,
// the preparation failed or no job is registered for the code (the user has been told).
std::optional<JobErgebnis> runJob(BatchRunner& runner, const JobStart& start);

// The information shown when no job is registered for a command.
QString jobNichtVerfuegbarText(const QString& headline);

}  // namespace vx::batch
