#pragma once

class TDatenModul;

namespace vx::batch {
class JobContext;
}

namespace vx::accounting::exports {

// The runner job that books the incoming-invoice journal up to the date in ParamID (yyyymmdd).
inline constexpr int kAktionEingangsbuchBuchen = 47;

// Job 47: every payable in the journal (1) dated up to the day is released for accounting (2)
// with its supplier's account, each record saved on its own; later ones stay in the journal.
void EingangsbuchBuchen(batch::JobContext& job, TDatenModul& dm);

}  // namespace vx::accounting::exports
