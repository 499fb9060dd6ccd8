#pragma once

class TDatenModul;

namespace vx::batch {
class JobContext;
}

namespace vx::accounting::banking {

struct BankLauf;
struct EinzugLauf;

inline constexpr int kAktionGuthabenPruefen = 110;
inline constexpr int kAktionGuthabenDatei = 111;
inline constexpr int kAktionGuthabenSchritt = 112;

// Job 110: checks the credits of the kind marked for transfer: a transfer connection of the
// address that passes the account checks and is no card. Stops at the first that fails.
void GuthabenPruefen(batch::JobContext& job, TDatenModul& dm, EinzugLauf& e);

// Jobs 111 and 113 as one unit: the transfer file of the marked credits, then per credit written
// its payout from the run's client account, all in one transaction; the file is in place only
// when every payout was committed.
void GuthabenAusfuehren(batch::JobContext& job, TDatenModul& dm, EinzugLauf& e);

// The payouts of a written transfer file inside the run's transaction (job 113); false (with
// `e.fehler`) rolls back. Each credit must still be marked with the amount the file holds.
bool GuthabenBuchen(batch::JobContext& job, TDatenModul& dm, const BankLauf& l, EinzugLauf& e);

// Job 112: the step between file and payouts; only the progress maximum, the credits marked.
void GuthabenSchritt(batch::JobContext& job, TDatenModul& dm, EinzugLauf& e);

}  // namespace vx::accounting::banking
