#include "platform/ui/QtDialogService.h"
#include "updater/forms/TFormVXUpdateMain.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VXConvert"));
    QApplication::setOrganizationName(QStringLiteral("Velmarix"));
    vx::ui::QtDialogService dialogService;
    vx::ui::installDialogService(&dialogService);

    TFormVXUpdateMain mainForm;
    mainForm.show();
    const int rc = app.exec();
    vx::ui::installDialogService(nullptr);
    return rc;
}
