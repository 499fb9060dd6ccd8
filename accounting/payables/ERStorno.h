#pragma once

#include <functional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::accounting::payables {

// Books the credit of the supplier credit `opId` again, running `imSchritt` first inside the
// booking's step; true when its credit payment was saved.
using GutschriftNeuBuchen = std::function<bool(int opId, const std::function<void()>& imSchritt)>;

// Cancels the current payable of `op` after "Verbindlichkeit stornieren?", or reactivates a
// cancelled one after "Verbindlichkeit wurde bereits storniert!\rReaktivieren?": open again, a
// supplier credit in one step with the booking of its credit by `buchen` (else it stays
// cancelled). `op` shows the result. False when nothing changed.
bool StornoUmschalten(TDatenModul& dm, db::Table& op, const GutschriftNeuBuchen& buchen);

// Cancels the current payable of `op` after the question.
bool Stornieren(TDatenModul& dm, db::Table& op);
// Reactivates the current (cancelled) payable of `op` after the question.
bool Reaktivieren(TDatenModul& dm, db::Table& op, const GutschriftNeuBuchen& buchen);

// Whether the payable `op` stands on counts as cancelled.
bool ERStorniert(const db::Table& op);

// Readies the copy of a payable that `op` has just been put into insert state with: no number
// (the save draws one), no debit, instalment or court order marks, unpaid, not exported.
void KopieVorbereiten(db::Table& op);

}  // namespace vx::accounting::payables
