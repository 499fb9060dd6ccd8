#pragma once

#include <QString>

class TDatenModul;

namespace vx::batch {
class ActionRegistry;
class JobContext;
}  // namespace vx::batch

namespace vx::stock {

// The customers' and suppliers' turnover of a year, counted again: from the booked invoices and
// credit notes as their booking books them, or from the incoming invoices and supplier credits
// of the open items. The job counts with no transaction open and replaces the year's records in
// one transaction at the end, under the client's booking lock, so that an abort or a failed write
// leaves the year as it was and no booking falls between the count and the write.
class UmsatzPruefung {
public:
    explicit UmsatzPruefung(TDatenModul& dm);

    // Jobs 55 (customers) and 56 (suppliers) for the runner's JobYear.
    void CheckUmsatzBuchung(batch::JobContext& job, bool kunden);
    // The stored year of one customer against its booked invoices and credit notes; offers to
    // store or delete the value. `art` 2 (suppliers) is not there yet.
    void CheckAdresseUmsatz(int adresseId, int jahr, int art);

private:
    TDatenModul& dm_;
};

inline constexpr int kAktionKundenUmsaetze = 55;
inline constexpr int kAktionLieferantenUmsaetze = 56;
// What the booking lock tells others while the jobs run.
inline constexpr int kSperreAdressUmsaetze = 55;

bool registerUmsatzJobs(batch::ActionRegistry& registry, UmsatzPruefung& jobs);
void removeUmsatzJobs(batch::ActionRegistry& registry);

}  // namespace vx::stock
