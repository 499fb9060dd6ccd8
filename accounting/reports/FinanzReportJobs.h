#pragma once

#include "accounting/reports/FinanzStatusOptionen.h"

#include <QtGlobal>

class TDatenModul;

namespace vx::batch {
class ActionRegistry;
}

namespace vx::accounting::reports {

// The VAT pre-registration of the months VonMonat … BisMonat of JobYear.
inline constexpr int kAktionUmsatzsteuer = 155;
// The cash-basis surplus of the whole JobYear; the abort asks first.
inline constexpr int kAktionEinnahmenUeberschuss = 156;
// The financial status with the options in FinanzStatus; the abort asks first.
inline constexpr int kAktionFinanzStatus = 157;

// The report jobs of open items and accounting, with the parameters their callers set before
// a start.
class FinanzReportJobs {
public:
    explicit FinanzReportJobs(TDatenModul& dm) : dm_(dm) {}

    TDatenModul& daten() const { return dm_; }

    // The months of job 155 (1 … 12); job 156 sets them to the whole year.
    qint16 VonMonat = 1;
    qint16 BisMonat = 12;
    // What job 157 reports, as its caller's dialog left it.
    FinanzStatusOptionen FinanzStatus;

    // False when a code was refused (taken already).
    bool registerJobs(batch::ActionRegistry& registry);
    static void removeJobs(batch::ActionRegistry& registry);

private:
    TDatenModul& dm_;
};

}  // namespace vx::accounting::reports
