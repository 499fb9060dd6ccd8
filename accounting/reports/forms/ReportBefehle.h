#pragma once

#include <functional>

namespace vx::ui {
class Catalogue;
}

namespace vx::batch {
class BatchRunner;
}

namespace vx::accounting::reports {

class FinanzReportJobs;

// The commands that start the report jobs: the address list's "Umsatzsteuer-Voranmeldung" and
// "Einnahmen-Überschuss", and the main window's "Finanz-Status" with its options dialog. `jobs`
// gives the jobs of the client's tables (none: nothing starts); `runner` the runner they run on
// (none: the program's).
void registerReportBefehle(ui::Catalogue& catalogue, std::function<FinanzReportJobs*()> jobs,
                           batch::BatchRunner* runner = nullptr);

}  // namespace vx::accounting::reports
