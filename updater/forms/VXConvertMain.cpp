/*
 * Starts the updater in a fixed order: instance guard, hidden main window, terms, then the window
 * shown with its database checks. VXConvertMain supplies the application object and the dialog
 * service around this and enters the event loop only if start() succeeds.
 */
#include "updater/forms/VXConvertMain.h"

#include "updater/forms/TFormVXUpdateMain.h"

#include "platform/os/InstanceGuard.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/QtDialogService.h"
#include "platform/ui/WindowService.h"
#include "shell/forms/TDlgHaftung.h"

#include <QApplication>

VXConvertProgram::VXConvertProgram() : VXConvertProgram(Options{}) {}

VXConvertProgram::VXConvertProgram(Options options) : options_(std::move(options)) {}

// The form goes before the guard, by reverse order of declaration, so the instance is held until
// the window is gone.
VXConvertProgram::~VXConvertProgram() = default;

bool VXConvertProgram::start() {
    QApplication::setApplicationName(QStringLiteral("VXConvert"));
    QApplication::setApplicationDisplayName(updaterProgramVersion());
    // The name is fixed: unlike Velmarix, the updater takes no instance name.
    guard_ = std::make_unique<vx::os::InstanceGuard>(QStringLiteral("VXConvert"),
                                                     options_.instanceFolder);
    if (guard_->alreadyRunning()) {
        // The box appears only if the running instance could not be brought forward.
        if (!guard_->activateRunning(options_.activationWaitMs))
            vx::ui::showError(QStringLiteral("Das Programm läuft bereits!"));
        return false;
    }
    form_ = std::make_unique<TFormVXUpdateMain>(options_.programFolder);
    QObject::connect(guard_.get(), &vx::os::InstanceGuard::activationRequested, form_.get(),
                     [form = form_.get()] {
                         // Raising alone would not restore a minimised window.
                         if (form->isMinimized())
                             form->showNormal();
                         form->raise();
                         form->activateWindow();
                     });
    bool accepted = false;
    {
        TDlgHaftung haftung;
        accepted = vx::ui::runModal(haftung) == vx::ui::DialogResult::Ok;
    }
    if (!accepted)
        return false;
    // The show event runs the checks at once, so start error and notice boxes come before start()
    // returns.
    form_->show();
    return true;
}

int VXConvertMain(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velmarix"));
    vx::ui::QtDialogService dialogService;
    vx::ui::installDialogService(&dialogService);
    int rc = 0;
    {
        // The inner block destroys the window while the application and the dialog service still
        // exist.
        VXConvertProgram program;
        if (program.start())
            rc = app.exec();
    }
    vx::ui::installDialogService(nullptr);
    return rc;
}
