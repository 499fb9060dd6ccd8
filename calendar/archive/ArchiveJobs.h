#pragma once

#include <QDate>
#include <functional>

namespace vx::batch {
class ActionRegistry;
class JobContext;
}  // namespace vx::batch

namespace vx::calendar {

class TDatenModulFileLink;

// The archive's maintenance jobs: expired entries deleted with their files and links, and
// entries that lost every link linked again to the record they were filed for.
constexpr int kAktionAbgelaufeneLoeschen = 67;
constexpr int kAktionDeadLinkErneuern = 75;

// Deletes each entry expired before `heute`; stops when a stored file cannot be deleted.
void AbgelaufeneLoeschen(batch::JobContext& job, TDatenModulFileLink& m, const QDate& heute);
void DeadLinkErneuern(batch::JobContext& job, TDatenModulFileLink& m);

// Registers both jobs on the module `modul` gives while the archive is in use.
bool registerArchiveJobs(batch::ActionRegistry& registry,
                         std::function<TDatenModulFileLink*()> modul);
void removeArchiveJobs(batch::ActionRegistry& registry);

}  // namespace vx::calendar
