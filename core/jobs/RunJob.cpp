/*
 * Takes a job through a chain of checks, where each refusal returns nullopt, then loads the shared
 * runner, executes the job and copies the outcome out. The order matters: the user is asked before
 * the preparation runs, and the runner's fields are set after it has accepted the code.
 */
#include "core/jobs/RunJob.h"

#include "platform/ui/DialogService.h"
#include "platform/ui/FormRegistry.h"

namespace vx::batch {

QString jobNichtVerfuegbarText(const QString& headline) {
    return QStringLiteral("Die Funktion \"") + headline +
           QStringLiteral("\" ist in diesem Programm nicht verfügbar!");
}

bool mayStartJob(BatchRunner& runner) {
    const QString fenster = QStringLiteral("TDlgProgress");
    if (QObject* window = ui::FormRegistry::instance().find(fenster);
        window && !ui::mayOpenForm(window, false))
        return false;
    if (runner.isBusy()) {
        ui::showError(QStringLiteral("Gewünschtes Formular an dieser Stelle nicht verfügbar!\n") +
                      fenster);
        return false;
    }
    return true;
}

std::optional<JobErgebnis> runJob(BatchRunner& runner, const JobStart& start) {
    if (!mayStartJob(runner))
        return std::nullopt;
    if (!runner.isRegistered(start.aktion)) {
        ui::showInformation(start.nichtVerfuegbar.isEmpty() ? jobNichtVerfuegbarText(start.headline)
                                                            : start.nichtVerfuegbar);
        return std::nullopt;
    }
    if (!start.frage.isEmpty() && !ui::askYesNo(start.frage))
        return std::nullopt;
    if (start.vorbereitung && !start.vorbereitung())
        return std::nullopt;
    if (!runner.SetAktion(qint16(start.aktion)))
        return std::nullopt;
    // A refused SetAktion() returns before this, so the parameters of a pending or running job
    // stay untouched. The callback runs after JobVariante is set and can override it.
    runner.state().JobVariante = qint16(start.variante);
    if (start.parameter)
        start.parameter(runner.state());
    runner.SetMaximum(start.maximum);
    runner.SetHeadline(start.headline);
    runner.Execute();
    const JobState& s = runner.state();
    // Copied by value, because the next start resets these fields in the shared state.
    return JobErgebnis{s.JobOk, s.Counter1, s.Counter2, s.Counter3};
}

}  // namespace vx::batch
