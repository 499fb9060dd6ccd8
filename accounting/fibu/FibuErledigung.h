#pragma once

#include <functional>

class TDatenModul;

namespace vx::batch {
class ActionRegistry;
class JobContext;
}  // namespace vx::batch

namespace vx::accounting::fibu {

inline constexpr int kAktionFibuErledigtBisJahr = 119;

// Gives every position of document (gruppe, id) the document's new status.
using BelegStatusRoutine = std::function<void(int gruppe, int id, int status)>;

// Marks the invoices and credit notes up to the year in JobYear as handed to accounting
// (status 17), booked ones only unless JobVariante is 1, and the payables of those years as
// exported, without writing any export file. Each document with its positions is one
// transaction, so an abort or a failed write leaves every document whole.
void SetFibuErledigtBisJahr(batch::JobContext& job, TDatenModul& dm,
                            const BelegStatusRoutine& belegStatus);

// Registers job 119 and the invoice journal's preparation, job 41; false when a code was
// refused (taken already).
bool registerFibuJobs(batch::ActionRegistry& registry, TDatenModul& dm,
                      BelegStatusRoutine belegStatus);
void removeFibuJobs(batch::ActionRegistry& registry);

}  // namespace vx::accounting::fibu
