/*
 * Prepares Qt, the German locale and the dialog service, checks the program version and whether
 * the program is already running, and then builds the program and runs its event loop. The exit
 * code is 1 when the version check or the start fails, 0 when a running instance takes over or the
 * start ends by itself, and otherwise the event loop's result.
 */
#include "apps/velmarix/ProgramAssembly.h"
#include "core/datamodule/ProgramVersion.h"
#include "core/tools/RunCheck.h"
#include "platform/ui/GuardedApplication.h"
#include "platform/ui/QtDialogService.h"
#include "shell/forms/TVelmarixMainForm.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv) {
    vx::ui::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmarix"));
    QApplication::setOrganizationName(QStringLiteral("Velmarix"));
    // Closing the last window does not end the event loop; that takes an explicit quit.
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
    if (runCheck.LaeuftBereits()) {
        runCheck.handleSecondStart();
        return 0;
    }

    int rc = 0;
    {
        vx::app::ProgramAssembly::Options options;
        options.mainFormCreated = [&runCheck](TVelmarixMainForm& main) {
            // The main form is the context object, so the connection ends with it and the captured
            // reference is not used afterwards.
            QObject::connect(&runCheck.guard(), &vx::os::InstanceGuard::activationRequested, &main,
                             [&main] {
                                 main.showNormal();
                                 main.raise();
                                 main.activateWindow();
                             });
        };
        // Lives in the inner block so that it is destroyed before the dialog service is withdrawn
        // below.
        vx::app::ProgramAssembly program(std::move(options));
        switch (program.start(QApplication::arguments().mid(1))) {
            case vx::app::ProgramAssembly::Start::Run:
                rc = app.exec();
                break;
            case vx::app::ProgramAssembly::Start::Ended:
                break;
            case vx::app::ProgramAssembly::Start::Failed:
                rc = 1;
                break;
        }
    }
    vx::ui::installDialogService(nullptr);
    return rc;
}
