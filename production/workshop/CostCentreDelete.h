#pragma once

class TDatenModul;

namespace vx::production {

// Deletes the work processes of cost centre `kostenstelleId` with their performance rows,
// through cursors of its own where the table map places the two tables. Runs inside the cost
// centre's delete, whose transaction it joins; a failure is passed on. True when done.
bool DeleteKostenstelleArbeitsvorgaenge(TDatenModul& dm, int kostenstelleId);

}  // namespace vx::production
