#pragma once

#include <QStringList>

class QWidget;
class TDatenModul;

namespace vx::batch {
class BatchRunner;
}

namespace vx::printforms {

class PrintJobs;

// "&Auftrags-Status" (mode 1) and "&Objekt-Status" (mode 2): the status dialog with the form
// and printer the employee used last, then job 61 over the active orders or job 62 over the
// order positions; the chosen form and printer are stored back when the dialog asks for it.
// The tables are back as they were afterwards. True when the report printed.
bool StatusReportDrucken(QWidget* parent, int mode, TDatenModul& dm, PrintJobs& jobs,
                         batch::BatchRunner& runner, const QStringList& printerItems);

}  // namespace vx::printforms
