#pragma once

class TDatenModul;

namespace vx::batch {
class ActionRegistry;
}

namespace vx::accounting::records {

// Job 148 marks the open cash entries of one month as booked, all in one transaction: a failed
// save leaves the whole month open. The month comes in the runner's JobYear and ParamID
// (1 … 12); the job has succeeded when no open entry of the month is left.
inline constexpr int kAktionKasseBuchen = 148;

bool registerKasseJob(batch::ActionRegistry& registry, TDatenModul& dm);
void removeKasseJob(batch::ActionRegistry& registry);

// The entries of the month with Gebucht 0, read through a cursor of their own.
int offeneKassenEintraege(TDatenModul& dm, int jahr, int monat);

}  // namespace vx::accounting::records
