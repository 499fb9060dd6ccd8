#pragma once

class TDatenModul;

namespace vx::batch {
class JobContext;
}

namespace vx::accounting::reports {

// The months `vonMonat` … `bisMonat` (1 … 12) of `jahr` the report adds up.
struct UStZeitraum {
    int jahr = 0;
    int vonMonat = 1;
    int bisMonat = 12;
};

// The turnover and VAT of the period from the booked invoices and credit notes and from the
// payables, written as lines into the runner's log. `ueberschuss`: the cash-basis surplus of
// the year instead (net turnover without VAT, the expenses, surplus or deficit). Documents in
// another currency than the client's, or a sixth distinct VAT rate, stop the job before any
// sum is written.
void ReportUmsatzsteuer(batch::JobContext& job, TDatenModul& dm, const UStZeitraum& zeitraum,
                        bool ueberschuss);

}  // namespace vx::accounting::reports
