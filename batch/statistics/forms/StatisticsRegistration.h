#pragma once

#include "batch/reports/forms/ReportsRegistration.h"

#include <functional>

namespace vx::accounting::records {
class OPRegeln;
}
namespace vx::ui {
class Catalogue;
}

namespace vx::batch::statistics {

// The turnover statistics of customers ("Kunden2") and suppliers ("Lieferanten1") and the
// editors of their old totals ("Kunden1", "Lieferanten2"). `regeln`: the client's open-item
// rules, which give new old totals their kind.
void registerStatistics(ui::Catalogue& catalogue, reports::ReportPrinting printing,
                        std::function<accounting::records::OPRegeln*()> regeln);

// The statistics window of kind 1 (customers) or 2 (suppliers), shown modally.
void ShowUmsatzStatistik(TDatenModul& dm, int art, const reports::ReportPrinting& printing,
                         std::shared_ptr<int> jahr = {});

}  // namespace vx::batch::statistics
