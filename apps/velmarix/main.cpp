#include "core/datamodule/ProgramVersion.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/RunCheck.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/os/ProgramFolder.h"
#include "platform/ui/QtDialogService.h"
#include "shell/forms/TVelmarixMainForm.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmarix"));
    QApplication::setOrganizationName(QStringLiteral("Velmarix"));
    vx::ui::QtDialogService dialogService;
    vx::ui::installDialogService(&dialogService);

    // One running program per instance value; a second start hands over and ends.
    vx::core::RunCheck runCheck(QApplication::arguments());
    if (runCheck.LaeuftBereits()) {
        runCheck.handleSecondStart();
        return 0;
    }

    vx::core::ToolsGlobals& globals = vx::core::toolsGlobals();
    globals.WindowsUser = vx::core::windowsUserName();
    const QString reportDir = vx::os::programPath(QStringLiteral("Report"));
    QDir().mkpath(reportDir);
    globals.ReportDir = reportDir + QLatin1Char('/');

    TDatenModulIni settings;
    if (!vx::core::GetProgrammVersion())
        return 1;

    TVelmarixMainForm mainForm;
    QObject::connect(&runCheck.guard(), &vx::os::InstanceGuard::activationRequested, &mainForm,
                     [&mainForm] {
                         mainForm.showNormal();
                         mainForm.raise();
                         mainForm.activateWindow();
                     });

    TDatenModul dataModule;
    if (!dataModule.DatenModulCreate(QApplication::arguments()))
        return 1;

    mainForm.show();
    const int rc = app.exec();
    dataModule.ProgrammBeenden();
    vx::ui::installDialogService(nullptr);
    return rc;
}
