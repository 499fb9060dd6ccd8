#pragma once

class TDatenModul;

namespace vx::batch {
class ActionRegistry;
class JobContext;
}  // namespace vx::batch

namespace vx::stock {

inline constexpr int kAktionInventarIndex = 133;

// Builds the keyword index of every item of the active client anew: the index is held for
// this run alone, emptied and refilled in one transaction, so an abort or a failure leaves the
// old index. Counter1: the items indexed.
void InventarIndexNeu(TDatenModul& dm, batch::JobContext& job);

bool registerInventarJobs(batch::ActionRegistry& registry, TDatenModul& dm);
void removeInventarJobs(batch::ActionRegistry& registry);

}  // namespace vx::stock
