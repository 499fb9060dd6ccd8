/*
 * Registers three menu commands that each prepare a report job and hand it to the batch runner.
 * Each one fetches the jobs object, makes sure the runner is free, asks the user for a period or
 * options, and then fills a start record whose callback passes the answers on. Leaving a question
 * without a valid answer ends the command before a job is started.
 */
#include "accounting/reports/forms/ReportBefehle.h"

#include "accounting/reports/FinanzReportJobs.h"
#include "accounting/reports/forms/TDlgFinanzStatus.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/RunJob.h"
#include "core/settings/UserSettings.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/PeriodChoice.h"
#include "platform/ui/WindowService.h"

namespace vx::accounting::reports {

namespace {

// Whether the runner may open now; otherwise the user is told, before anything is asked.
bool runnerFrei(batch::BatchRunner& runner) {
    if (!runner.isBusy())
        return true;
    ui::showError(
        QStringLiteral("Gewünschtes Formular an dieser Stelle nicht verfügbar!\n"
                       "TDlgProgress"));
    return false;
}

}  // namespace

// The functions are copied into the commands and called when a command is triggered, not at
// registration. A runner given by pointer is kept as a pointer, so it must outlive the commands.
void registerReportBefehle(ui::Catalogue& c, std::function<FinanzReportJobs*()> jobs,
                           batch::BatchRunner* runnerArg) {
    const auto runner = [runnerArg]() -> batch::BatchRunner& {
        return runnerArg ? *runnerArg : batch::runner();
    };

    c.addCommand(QStringLiteral("UmsatzsteuerImMonat"), [jobs, runner](QWidget*) {
        FinanzReportJobs* j = jobs();
        // The jobs object is tested first, so without one the command ends silently, even if the
        // runner is busy.
        if (!j || !runnerFrei(runner()))
            return;
        int jahr = 0, von = 0, bis = 0;
        if (!ui::ustMonatWaehlen(QStringLiteral("Umsatzsteuer-Voranmeldung"), jahr, von, bis))
            return;
        batch::JobStart s;
        s.aktion = kAktionUmsatzsteuer;
        s.headline = QStringLiteral("Umsatzsteuer-Voranmeldung");
        // Year and months are captured by value, so the callback does not depend on the handler's
        // local variables. The year travels in the job state, the months in the jobs object.
        s.parameter = [j, jahr, von, bis](batch::JobState& st) {
            st.JobYear = qint16(jahr);
            st.LogVisible = true;
            j->VonMonat = qint16(von);
            j->BisMonat = qint16(bis);
        };
        batch::runJob(runner(), s);
    });

    c.addCommand(QStringLiteral("EinnahmenUeberschuss"), [jobs, runner](QWidget*) {
        FinanzReportJobs* j = jobs();
        if (!j || !runnerFrei(runner()))
            return;
        // Tells the user beforehand that expenses will include VAT, which is how the report sums
        // them under this model.
        if (j->daten().Mandant.UmsatzsteuerSystem == 2)
            ui::showWarning(
                QStringLiteral("Der Überschuss wird nach §19UStG ermittelt, d.h. "
                               "Eingangsrechnungen werden inkl. Umsatzsteuer "
                               "summiert!"));
        const int jahr = ui::jahrMonatWaehlen(QStringLiteral("Einnahmen-Überschuss"));
        // A year below 1 means that nothing was chosen.
        if (jahr < 1)
            return;
        batch::JobStart s;
        s.aktion = kAktionEinnahmenUeberschuss;
        s.headline = QStringLiteral("Einnahmen-Überschuss");
        s.parameter = [jahr](batch::JobState& st) {
            st.JobYear = qint16(jahr);
            st.LogVisible = true;
        };
        batch::runJob(runner(), s);
    });

    // The dialog stays until the runner has closed; a choice is kept when the user asks.
    c.addCommand(QStringLiteral("FinanzStatus"), [jobs, runner](QWidget*) {
        FinanzReportJobs* j = jobs();
        if (!j || !runnerFrei(runner()))
            return;
        const QString datei = core::GetUserIniName(core::toolsGlobals().CurrentUserID);
        TDlgFinanzStatus dialog;
        // Without stored options the dialog keeps the values its constructor set.
        if (const std::optional<FinanzStatusOptionen> o = LoadFinanzStatusOptionen(datei))
            dialog.LoadOptions(*o);
        if (ui::runModal(dialog) != ui::DialogResult::Ok)
            return;
        // Saving happens only after OK. If it fails the user is told and the report still runs,
        // because the job takes its options from the dialog and not from the file.
        if (dialog.saveWanted() && !SaveFinanzStatusOptionen(datei, dialog.options()))
            ui::showError(
                QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden!").arg(datei));
        batch::JobStart s;
        s.aktion = kAktionFinanzStatus;
        s.headline = QStringLiteral("Finanz-Status");
        s.parameter = [j, o = dialog.options()](batch::JobState&) { j->FinanzStatus = o; };
        batch::runJob(runner(), s);
    });
}

}  // namespace vx::accounting::reports
