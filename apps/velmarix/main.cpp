#include "platform/ui/QtDialogService.h"
#include "shell/forms/TVelmarixMainForm.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmarix"));
    QApplication::setOrganizationName(QStringLiteral("Velmarix"));
    vx::ui::QtDialogService dialogService;
    vx::ui::installDialogService(&dialogService);

    TVelmarixMainForm mainForm;
    mainForm.show();
    const int rc = app.exec();
    vx::ui::installDialogService(nullptr);
    return rc;
}
