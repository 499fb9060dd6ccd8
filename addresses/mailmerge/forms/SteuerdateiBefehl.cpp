/*
 * Runs the export command from click to summary. The click handler checks that a run is possible,
 * asks for options and a target, opens the file and starts the job; the runner then calls back
 * into lauf, which writes through the same export_ object. Opening therefore has to precede the
 * start of the job. The free functions connect the command object to the job registry and to the
 * catalogue.
 */
#include "addresses/mailmerge/forms/SteuerdateiBefehl.h"

#include "addresses/mailmerge/forms/TDlgSteuerdatei.h"
#include "core/datamodule/ClientRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionCodes.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/ActivityLog.h"
#include "core/settings/IniFile.h"
#include "core/settings/Switches.h"
#include "core/settings/UserSettings.h"
#include "core/tools/NumberText.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Table.h"
#include "platform/os/ProgramFolder.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowService.h"

#include <QCheckBox>
#include <QFileInfo>

namespace vx::addresses {

namespace {
const QString kFehler = QStringLiteral("Fehler beim Exportieren der Daten!");
}

SteuerdateiBefehl::SteuerdateiBefehl(TDatenModul& dm, batch::BatchRunner& runner)
    : dm_(dm), runner_(runner), export_(dm) {}

void SteuerdateiBefehl::lauf(batch::JobContext& job) {
    // The job can only write to a file that the click handler has opened; started in any other
    // way, it reports an error.
    if (!export_.isOpen()) {
        job.ReportJobError(QStringLiteral("Steuerdatei"), kFehler);
        return;
    }
    SteuerdateiLauf(job, dm_, export_);
}

void SteuerdateiBefehl::Steuerdateigenerieren1Click() {
    if (runner_.isBusy() || !dm_.TAdressen || !dm_.TAdressen->isOpen() ||
        !core::SetLastMandant(dm_, true))
        return;
    const QString iniPath = core::GetUserIniName(core::toolsGlobals().CurrentUserID);
    core::IniFile ini;
    // A settings file that does not exist yet is accepted and gives the defaults; one that exists
    // but cannot be read ends the command.
    if (!ini.load(iniPath) && ini.existed())
        return;
    TDlgSteuerdatei dlg;
    dlg.setOptionen(loadSteuerdateiOptionen(ini));
    if (ui::runModal(dlg) != ui::DialogResult::Ok)
        return;
    const SteuerdateiOptionen o = dlg.optionen();
    const bool save = dlg.CheckBoxSave->isChecked();

    ui::FileRequest request;
    request.mode = ui::FileRequest::Mode::Save;
    request.caption = QStringLiteral("Steuerdatei generieren ...");
    request.folder = os::programFolder();
    request.filter = QStringLiteral("Textdateien (*.txt *.csv)");
    request.profile = QStringLiteral("Steuerdatei");
    const QStringList chosen = ui::dialogs().chooseFiles(request);
    if (!chosen.isEmpty()) {
        // The extension follows the current choice on every run.
        QString path = chosen.first();
        // "brief" becomes "brief.csv" or "brief.txt", while a name with a suffix, such as
        // "brief.dat", is kept as typed.
        if (QFileInfo(path).suffix().isEmpty())
            path += u'.' + o.extension();
        if (!export_.open(path, o, core::switches().System.PaarAnrede)) {
            ui::showError(kFehler);
        } else {
            core::WriteActivityLog(QStringLiteral("Steuerdatei generiert: ") + path);
            if (runner_.SetAktion(qint16(kAktionSteuerdatei))) {
                runner_.state().LogVisible = true;
                runner_.SetHeadline(QStringLiteral("Steuerdatei generieren"));
                runner_.Execute();
            }
            // A run that never started leaves no file either.
            if (export_.isOpen())
                export_.CloseSteuerdatei(false);
            // When the run added log lines, SteuerdateiLauf has already put the summary there, so
            // the message box appears only for an empty log.
            if (export_.placed() && export_.logCount() == 0)
                ui::showInformation(QStringLiteral("Steuerdatei mit ") +
                                    core::IntToDottedText(runner_.state().Counter0) +
                                    QStringLiteral(" Adressen exportiert.\rZiel: ") + path);
        }
    }
    // Outside the file branch on purpose of the flow: the choices are saved after OK even when the
    // save dialog was cancelled or the export failed.
    if (save && !core::IniFile::update(iniPath, steuerdateiEdits(o)))
        ui::showError(kFehler);
}

bool registerSteuerdateiJob(batch::ActionRegistry& registry, SteuerdateiBefehl& befehl) {
    // The registry's function holds `befehl` by reference, so the object has to outlive the
    // registration; removeSteuerdateiJob ends it.
    return registry.add(kAktionSteuerdatei, batch::actionOwner(kAktionSteuerdatei),
                        [&befehl](batch::JobContext& job) { befehl.lauf(job); }) ==
           batch::ActionRegistry::Refusal::None;
}

void removeSteuerdateiJob(batch::ActionRegistry& registry) {
    registry.remove(kAktionSteuerdatei);
}

void registerSteuerdateiCommand(ui::Catalogue& catalogue,
                                std::function<SteuerdateiBefehl*()> befehl) {
    catalogue.addCommand(QStringLiteral("Steuerdateigenerieren1"),
                         [befehl = std::move(befehl)](QWidget*) {
                             // The function is asked at each click, so no pointer is kept between
                             // clicks, and a null answer makes the item do nothing.
                             if (SteuerdateiBefehl* b = befehl())
                                 b->Steuerdateigenerieren1Click();
                         });
}

}  // namespace vx::addresses
