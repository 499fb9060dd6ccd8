// Shared main() of every test program: an offscreen QApplication with fixed style, font and
// locale, a guard that fails a test whose window really went modal, then GoogleTest.
#include "testsupport/ScriptedDialogs.h"

#include <QApplication>
#include <QFont>
#include <QLocale>
#include <QStyleFactory>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A real modal window in a test would block for ever: close it and fail.
void watchForModalWindows(QApplication& app) {
    auto* timer = new QTimer(&app);
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "a modal window was left open: " << qPrintable(w->objectName())
                          << " \"" << qPrintable(w->windowTitle()) << "\"";
            w->close();
        }
    });
    timer->start();
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setFont(QFont("DejaVu Sans", 9));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    watchForModalWindows(app);
    ::testing::InitGoogleTest(&argc, argv);
    // Outside any fixture every prompt is unexpected.
    vx::test::ScriptedDialogs strict;
    return RUN_ALL_TESTS();
}
