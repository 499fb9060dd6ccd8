#pragma once

#include <QStringList>

class QWidget;
class TDatenModul;

namespace vx::batch {
class BatchRunner;
}

namespace vx::core {
struct UserOptionen;
}

namespace vx::printforms {

class PrintJobs;

// "&Auftrags-Status" (mode 1) and "&Objekt-Status" (mode 2): the status dialog with the
// employee's last choices from `options`, then job 61 over the active orders or job 62 over
// the order positions; the choices go back into `options` when the dialog asks for it (the
// session writes them to his user file). The tables are back as they were afterwards. True
// when the report printed.
bool StatusReportDrucken(QWidget* parent, int mode, TDatenModul& dm, PrintJobs& jobs,
                         batch::BatchRunner& runner, const QStringList& printerItems,
                         core::UserOptionen& options);

}  // namespace vx::printforms
