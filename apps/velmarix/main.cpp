#include "apps/velmarix/Subsystems.h"
#include "batch/forms/TDlgJahrMonat.h"
#include "batch/forms/TDlgProgress.h"
#include "batch/jobs/CoreJobs.h"
#include "calendar/forms/TDlgIndexSuche.h"
#include "core/datamodule/ProgramVersion.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/RunnerHooks.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/RunCheck.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Table.h"
#include "platform/os/ProgramFolder.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/GuardedApplication.h"
#include "platform/ui/QtDialogService.h"
#include "platform/ui/WindowService.h"
#include "shell/CommandLine.h"
#include "shell/ModuleRegistry.h"
#include "shell/StartSequence.h"
#include "shell/forms/ProgramWiring.h"
#include "shell/forms/TDlgHaftung.h"
#include "shell/forms/TFormStart.h"
#include "shell/forms/TVelmarixMainForm.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace {

void showStartMessages(const QList<vx::shell::StartMessage>& messages) {
    for (const vx::shell::StartMessage& m : messages) {
        vx::ui::MessageRequest r;
        r.kind = m.kind;
        r.text = m.text;
        vx::ui::dialogs().message(r);
    }
}

// The terms, then the configuration dialog, while the settings file is not configured. A saved
// configuration reads the settings file again.
void ersteKonfiguration() {
    if (vx::core::switches().System.Modus != 0)
        return;
    bool accepted = false;
    {
        TDlgHaftung haftung;
        accepted = vx::ui::runModal(haftung) == vx::ui::DialogResult::Ok;
    }
    if (accepted)
        vx::shell::ModuleRegistry::instance().runKonfigDialog(1);
}

vx::shell::CreationSwitches creationSwitches(const vx::shell::StartModes& modes) {
    const vx::core::Switches& s = vx::core::switches();
    vx::shell::CreationSwitches c;
    c.terminal = modes.TerminalModus;
    c.Geburtstag = s.System.Geburtstag;
    c.Objekte = s.System.Objekte;
    c.WebShop = s.System.WebShop;
    c.Termine = s.System.Termine;
    c.EditionSorvanta = s.EditionSorvanta;
    c.AufTypen = s.System.AufTypen;
    c.EditionAuftrag = s.EditionAuftrag;
    c.AnAbMelden = s.System.AnAbMelden;
    c.ArbVorgaenge = s.System.ArbVorgaenge;
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    vx::ui::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmarix"));
    QApplication::setOrganizationName(QStringLiteral("Velmarix"));
    QApplication::setQuitOnLastWindowClosed(false);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);
    vx::ui::QtDialogService dialogService;
    vx::ui::installDialogService(&dialogService);

    // The guard is taken first; a later start hands over once the title is set.
    vx::core::RunCheck runCheck(QApplication::arguments());

    const QString title = vx::core::programVersionTitle();
    QApplication::setApplicationDisplayName(title);
    if (!vx::core::GetProgrammVersion(title))
        return 1;
    vx::shell::startModes() = {};

    vx::core::ToolsGlobals& globals = vx::core::toolsGlobals();
    globals.WindowsUser = vx::core::windowsUserName();
    const QString reportDir = vx::os::programPath(QStringLiteral("Report"));
    QDir().mkpath(reportDir);
    globals.ReportDir = QDir(reportDir).exists() ? reportDir + QLatin1Char('/') : QString();

    if (runCheck.LaeuftBereits()) {
        runCheck.handleSecondStart();
        return 0;
    }

    std::unique_ptr<TVelmarixMainForm> mainForm;
    std::unique_ptr<TDatenModul> dataModule;
    std::shared_ptr<void> subsystemRules;
    std::unique_ptr<vx::batch::TDlgProgress> progress;
    bool dataModuleComplete = false;

    vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
    // Before any window: the main window enables the items whose commands are registered.
    // Each subsystem puts its windows, pickers and commands into the catalogue; the wiring adds
    // those that need the main window and the data module.
    vx::app::registerSubsystems(vx::ui::catalogue());
    auto wiring = std::make_unique<vx::shell::ProgramWiring>(
        registry, [&mainForm] { return mainForm.get(); },
        [&dataModule] { return dataModule.get(); });

    // The period the shared year and month choice starts from, kept for the whole run.
    vx::batch::PeriodFields periodFields;
    vx::batch::installPeriodDialog(periodFields);

    TDatenModulIni settings;
    ersteKonfiguration();
    if (vx::core::switches().System.Modus <= 0)
        return 0;
    QApplication::setApplicationDisplayName(vx::core::switches().EditionName + u' ' + title);

    vx::shell::CommandLineSettings letters;
    letters.ZeitScan = vx::core::switches().System.ZeitScan;
    letters.AnAbMelden = vx::core::switches().System.AnAbMelden;
    letters.ArbVorgaenge = vx::core::switches().System.ArbVorgaenge;
    letters.ZeitGlobal = vx::core::switches().System.ZeitGlobal;
    letters.ExportPrinter = settings.Belege.ExportPrinter;
    const vx::shell::CommandLineResult parsed =
        vx::shell::parseCommandLine(QApplication::arguments().mid(1), letters);
    showStartMessages(parsed.messages);
    vx::shell::StartModes& modes = vx::shell::startModes();
    modes = parsed.modes;
    settings.KuvertixAuftrag = settings.KuvertixAuftrag || modes.KuvertixAutoStart;
    if (modes.VersandUPSForced)
        settings.SetVersandUPSFromCommandLine();
    if (modes.WindowsUser)
        globals.WindowsUser = *modes.WindowsUser;

    registry.addFactory(QStringLiteral("TVelmarixMainForm"), [&] {
        mainForm = std::make_unique<TVelmarixMainForm>();
        QObject::connect(&runCheck.guard(), &vx::os::InstanceGuard::activationRequested,
                         mainForm.get(), [&mainForm] {
                             mainForm->showNormal();
                             mainForm->raise();
                             mainForm->activateWindow();
                         });
    });
    registry.addFactory(QStringLiteral("TDlgProgress"),
                        [&] { progress = std::make_unique<vx::batch::TDlgProgress>(); });
    registry.addFactory(QStringLiteral("TDlgIndexSuche"), [] { DlgIndexSuche(); });
    registry.addFactory(QStringLiteral("TDatenModul"), [&] {
        dataModule = std::make_unique<TDatenModul>();
        vx::shell::ProgramWiring::installDataModuleHooks(*dataModule);
        dataModuleComplete = dataModule->DatenModulCreate(QApplication::arguments());
        if (dataModuleComplete)
            subsystemRules = vx::app::installSubsystemRules(*dataModule);
        vx::batch::installRunnerHooks(*dataModule);
    });
    vx::batch::registerCoreJobs();

    {
        TFormStart start;
        const vx::shell::CreationSwitches cs = creationSwitches(modes);
        vx::shell::StartProgress steps(vx::shell::startSchritte(cs, modes.TerminalSchritte),
                                       &start);
        start.show();
        vx::shell::runCreation(cs, registry, steps);
    }
    if (!mainForm)
        return 1;
    mainForm->attachDataModule(dataModule.get(), dataModuleComplete);
    if (modes.TerminalModus) {
        mainForm->setWindowFlag(Qt::FramelessWindowHint);
        mainForm->setFixedSize(1, 1);
    }
    mainForm->show();
    const int rc = app.exec();
    mainForm.reset();
    progress.reset();
    vx::batch::runnerHooks().employeeExists = nullptr;
    wiring.reset();
    subsystemRules.reset();
    dataModule.reset();
    vx::ui::installDialogService(nullptr);
    return rc;
}
