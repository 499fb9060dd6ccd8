#include "updater/forms/TFormVXUpdateMain.h"

TFormVXUpdateMain::TFormVXUpdateMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("TFormVXUpdateMain"));
    setWindowTitle(QStringLiteral("VXConvert"));
    resize(640, 480);
}
