/*
 * Turns a report or printout key into one print run: ReportKey settles form type, job, mode and
 * memory key, and runPrintForm takes them through the label dialog, the form lookup and the batch
 * runner. The dialog and its release come from keyPorts(), so without that entry nothing runs.
 */
#include "shell/keys/ReportKey.h"

#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DialogService.h"
#include "shell/keys/KeyPorts.h"

namespace vx::shell {

namespace {

// The Typ values go to the label dialog and the Job values to the runner. They belong in pairs: 20
// with 66, 8 with 6.
constexpr int kReportTyp = 20;
constexpr int kAusdruckTyp = 8;
constexpr int kReportJob = 66;
constexpr int kAusdruckJob = 6;

// The label dialog is let go whatever the run did.
class FreeLabelDialog {
public:
    ~FreeLabelDialog() {
        if (keyPorts().freeDlgEtiketten)
            keyPorts().freeDlgEtiketten();
    }
};

}  // namespace

bool runPrintForm(TDatenModul& dm, batch::BatchRunner& runner, const PrintFormRun& run) {
    KeyPorts& p = keyPorts();
    if (!p.etikettenDrucken)
        return false;
    // Declared before the dialog call, so a refusal, a cancel and a form not found release it too.
    const FreeLabelDialog freed;
    PrintFormChoice choice;
    if (!p.etikettenDrucken(run.typ, run.mode, run.key, choice) || !choice.confirmed)
        return false;
    // locate also moves the table to the chosen form; the name below is read from that record.
    vx::db::Table* forms = dm.TFormulare;
    if (!forms || !forms->isOpen() || !forms->locate(QStringLiteral("IDa"), {choice.ida})) {
        vx::ui::showError(QStringLiteral("Formular ") + choice.ida +
                          QStringLiteral(" nicht gefunden!"));
        return false;
    }
    const QString name = forms->fieldByName(QStringLiteral("Bezeichnung")).asString();
    // A refused job ends here, before the slot and headline are set.
    if (!runner.SetAktion(qint16(run.job)))
        return false;
    runner.state().PrinterSlot = qint16(choice.slot);
    // Doubled so that a label reading '&' as a shortcut mark shows it: "A & B" becomes "A && B".
    runner.SetHeadline(QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
    runner.Execute();
    return true;
}

// Integer division drops the last digit, so codes 120 to 129 share the key "Report12".
QString reportKeyName(bool report, int windowCode) {
    return (report ? QStringLiteral("Report") : QStringLiteral("Ausdruck")) +
           QString::number(windowCode / 10);
}

void ReportKey(TDatenModul& dm, batch::BatchRunner& runner, bool report, int windowCode) {
    PrintFormRun run;
    run.typ = report ? kReportTyp : kAusdruckTyp;
    run.job = report ? kReportJob : kAusdruckJob;
    run.key = reportKeyName(report, windowCode);
    if (report) {
        using vx::ui::DialogResult;
        const DialogResult answer = vx::ui::askWithButtons(
            QStringLiteral("Welche Art von Report möchten Sie ausführen?"),
            vx::ui::MessageKind::Confirmation,
            {DialogResult::Yes, DialogResult::No, DialogResult::Cancel},
            {QStringLiteral("&Drucken"), QStringLiteral("&Exportieren"), QString()});
        // Yes keeps mode 0; Cancel, or another answer, leaves before the label dialog opens.
        if (answer == DialogResult::No)
            run.mode = 2;
        else if (answer != DialogResult::Yes)
            return;
    }
    runPrintForm(dm, runner, run);
}

}  // namespace vx::shell
