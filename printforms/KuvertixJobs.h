#pragma once

#include <QString>
#include <QStringList>

namespace vx::batch {
class ActionRegistry;
class BatchRunner;
class JobContext;
}  // namespace vx::batch

namespace vx::db {
class Table;
}

namespace vx::printforms {

// The batch job that hands the waiting mail jobs to the mail program.
inline constexpr int kAktionKuvertixStart = 114;

// Sets every mail job of the client that waits for a manual start (status 2) to 4, over the
// job numbers read when it starts; a job changed meanwhile is left alone. An error cancels
// that job's edit and ends the run as failed. The number of jobs started.
int KuvertixJobsStarten(batch::JobContext& job, db::Table& jobs, int mandantId);

// Registers the job; it works on `jobs` and counts the started jobs in Counter0.
bool registerKuvertixJobs(batch::ActionRegistry& registry, db::Table& jobs);
void removeKuvertixJobs(batch::ActionRegistry& registry);

// The start button of the log: asks, runs the job on `runner`, shows the count after a run
// that succeeded, and leaves `jobs` on the client's mail jobs.
void AlleKuvertixJobsStarten(db::Table& jobs, batch::BatchRunner& runner, int mandantId);

// The stop button: re-reads the job `jobs` stands on under its lock and stops it (status 11)
// only while it still waits (2, 3 or 4); then moves its files into the archive folder of
// `mailFolder`. False when it was not stopped, or after the message of a failed move.
bool KuvertixJobStoppen(db::Table& jobs, const QString& mailFolder);

// The files of job `id`: regular files named `id` + "." + anything directly in the mail folder,
// then in each folder directly below it whose name does not begin with "." (as "folder/name").
QStringList KuvertixDateien(const QString& mailFolder, int id);
// The text of one entry of that list, at most `maxBytes`; empty when the entry is not a
// regular file inside the mail folder.
QString KuvertixDateiText(const QString& mailFolder, const QString& entry, qint64 maxBytes);

}  // namespace vx::printforms
