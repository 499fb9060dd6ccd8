#pragma once

#include "accounting/fibu/FibuExport.h"
#include "accounting/fibu/FibuZahlungenExport.h"

class TDatenModul;

namespace vx::batch {
class ActionRegistry;
class JobContext;
}  // namespace vx::batch

namespace vx::accounting::exports {

// The runner job that writes the accounting files of the business year in JobYear (0 or
// JobVariante 1: the year an export offers first).
inline constexpr int kAktionFibuExportBelege = 44;
// The runner job that writes the payables released for accounting.
inline constexpr int kAktionFibuExportVerbindlichkeiten = 48;
// The runner job that writes the payments and settlements up to the date in ParamID (yyyymmdd;
// JobVariante 1: older years too).
inline constexpr int kAktionFibuExportZahlungen = 124;

// What the accounting export jobs call besides the data: the documents' position status and the
// master records (empty while none are built).
struct FibuJobDienste {
    fibu::BelegStatusRoutine belegStatus;
    FibuStammsatzRoutine stammsatz;
    // The lowest and highest account of the collective debtor accounts' pool; nothing when it
    // could not be read (its box was shown). Asked only while the pool is switched on.
    std::function<std::optional<std::pair<int, int>>()> poolBereich;
    // Where the exports file their results.
    FibuArchiv archiv;
};

// Job 44 under the client's booking lock: the documents of the business year waiting for
// accounting, written and marked as one run.
void FibuExportBelege(batch::JobContext& job, TDatenModul& dm, const FibuJobDienste& dienste);
// Job 48 likewise for the released payables, of whatever date.
void FibuExportVerbindlichkeiten(batch::JobContext& job, TDatenModul& dm,
                                 const FibuJobDienste& dienste);

// Job 124 under booking lock 41, then its messages: the older records left, the lines written
// and the file, or the error.
void FibuExportZahlungen(batch::JobContext& job, TDatenModul& dm);

// Registers jobs 44, 48 and 124, the journal booking 47, the resets 49 and 125 and the booking
// of the cancellation protocol 127; false when a code was refused (taken already).
bool registerFibuExportJobs(batch::ActionRegistry& registry, TDatenModul& dm,
                            FibuJobDienste dienste);
void removeFibuExportJobs(batch::ActionRegistry& registry);

}  // namespace vx::accounting::exports
