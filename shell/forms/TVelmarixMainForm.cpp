#include "shell/forms/TVelmarixMainForm.h"

TVelmarixMainForm::TVelmarixMainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("TVelmarixMainForm"));
    setWindowTitle(QStringLiteral("Velmarix"));
    resize(1024, 720);
}
