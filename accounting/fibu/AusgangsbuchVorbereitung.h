#pragma once

class TDatenModul;

namespace vx::batch {
class JobContext;
}  // namespace vx::batch

namespace vx::accounting::fibu {

// The runner job that checks the accounting settings of the documents waiting for the invoice
// journal and gives each of their positions the sales account it is exported on.
inline constexpr int kAktionAusgangsbuchVorbereiten = 41;

// Job 41 over the documents of the second documents view as its caller limited it, those dated
// up to the journal date in ParamID (yyyymmdd). The first missing setting is reported and stops
// the run with the view on that document; every position is saved on its own, so a rerun sets
// them again.
void PrepareRechnungsAusgangsbuch(batch::JobContext& job, TDatenModul& dm);

}  // namespace vx::accounting::fibu
