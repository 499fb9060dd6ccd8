#pragma once

class TDatenModul;

namespace vx::batch {
class JobContext;
}

namespace vx::accounting::reports {

struct FinanzStatusOptionen;

// The firm's money position as a table in the runner's list view: receivables by due state,
// payables, credits, the VAT still to pay or reclaim, the unbilled order book, unbilled
// services and contract invoices falling due, with the Soll and Haben totals. Receivables
// without their VAT split get it from their invoice, each in a save of its own.
void ReportFinanzStatus(batch::JobContext& job, TDatenModul& dm, const FinanzStatusOptionen& o);

}  // namespace vx::accounting::reports
