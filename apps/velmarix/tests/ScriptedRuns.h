#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/SpinEditPlus.h"
#include "testsupport/ScriptedWindows.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

namespace vx::test {

// The runner's window starts its job when it shows; it is closed with its log's OK when the job
// has ended.
inline void runJobsToTheirEnd(ScriptedWindows& windows) {
    windows.onModal("TDlgProgress", [](ui::Form& f) {
        f.show();
        QCoreApplication::processEvents();
        if (auto* ok = f.findChild<QPushButton*>(QStringLiteral("ButtonOK")); ok && ok->isVisible())
            ok->click();
        f.hide();
        return f.modalResult();
    });
}

// The year choice is answered with `jahr` and Return.
inline void chooseYear(ScriptedWindows& windows, int jahr) {
    windows.onModal("TDlgJahrMonat", [jahr](ui::Form& f) {
        f.findChild<ui::TSpinEditPlus*>(QStringLiteral("EditJahr"))->setValue(jahr);
        QTest::keyClick(&f, Qt::Key_Return);
        return f.modalResult();
    });
}

}  // namespace vx::test
