#pragma once

#include <functional>

class TDatenModul;

namespace vx::batch {

class ActionRegistry;
class JobContext;

// The runner job that books the printed outgoing-invoice journal up to the date in ParamID
// (yyyymmdd).
inline constexpr int kAktionAusgangsbuchBuchen = 43;

// Gives every position of document (gruppe, id) the document's new status.
using AusgangsbuchStatus = std::function<void(int gruppe, int id, int status)>;

// Job 43: every document of the journal cursor TBelegeLink dated up to the day becomes booked
// (status 15) with its positions, each document in a transaction of its own; later ones stay.
// A failed write ends the job with an error box and leaves that document as it was.
void AusgangsbuchBuchen(JobContext& job, TDatenModul& dm, const AusgangsbuchStatus& status);

// Registers job 43; false when the code was refused (taken already).
bool registerAusgangsbuchJob(ActionRegistry& registry, TDatenModul& dm, AusgangsbuchStatus status);
void removeAusgangsbuchJob(ActionRegistry& registry);

}  // namespace vx::batch
