#pragma once

#include <QString>

class TDatenModul;

namespace vx::batch {
class BatchRunner;
}

namespace vx::shell {

// One print-form run: the label dialog lets the user choose form and printer for form type
// `typ` in `mode` (0 print, 2 export) under the memory `key`; the runner's `job` runs with the
// chosen form.
struct PrintFormRun {
    int typ = 0;
    int mode = 0;
    QString key;
    int job = 0;
};

// Runs `run`; the chosen form must be in Formulare, and the label dialog is freed in every case.
// True when the runner ran.
bool runPrintForm(TDatenModul& dm, batch::BatchRunner& runner, const PrintFormRun& run);

// The memory key of the report key in a window of code `windowCode`: "Report" or "Ausdruck"
// followed by the code divided by 10.
QString reportKeyName(bool report, int windowCode);

// Ctrl+Shift+R (`report`: asks print or export, job 66) and Ctrl+Shift+F (job 6) in the window
// of code `windowCode`.
void ReportKey(TDatenModul& dm, batch::BatchRunner& runner, bool report, int windowCode);

}  // namespace vx::shell
