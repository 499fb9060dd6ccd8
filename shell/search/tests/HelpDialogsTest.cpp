#include "shell/search/forms/TDlgGlobalHilfe.h"
#include "shell/search/forms/TDlgHilfe.h"
#include "shell/search/forms/TDlgTimeMessage.h"

#include "platform/ui/HelpCode.h"
#include "testsupport/Controls.h"
#include "testsupport/Typing.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

using vx::test::ctl;
using vx::ui::DialogResult;

namespace {

void fireTimer(QTimer* timer) {
    ASSERT_TRUE(timer->isActive());
    QMetaObject::invokeMethod(timer, "timeout");
    QApplication::processEvents();
}

TEST(TDlgTimeMessage, ClosesWhenItsTimerFiresAndRestartsOnEveryShowing) {
    TDlgTimeMessage dlg;
    dlg.setMessage("Karte unbekannt!");
    QTimer* timer = ctl<QTimer>(&dlg, "Timer");
    EXPECT_EQ(ctl<QLabel>(&dlg, "LabelError")->text(), "Karte unbekannt!");
    EXPECT_EQ(timer->interval(), 2000);
    EXPECT_FALSE(timer->isActive());

    for (int showing = 0; showing < 2; ++showing) {
        dlg.show();
        QApplication::processEvents();
        EXPECT_TRUE(timer->isActive());
        EXPECT_EQ(timer->remainingTime() > 1000, true);  // a full interval each time
        fireTimer(timer);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_FALSE(timer->isActive());
    }
}

TEST(TDlgTimeMessage, OkClosesEarlierAndStopsTheTimer) {
    TDlgTimeMessage dlg;
    dlg.show();
    QApplication::processEvents();
    dlg.setModalResult(DialogResult::Ok);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(ctl<QTimer>(&dlg, "Timer")->isActive());
}

TEST(TDlgHilfe, ShowsTheTextAndEscClosesLikeOk) {
    const int before = vx::ui::exchangeHelpCode(4711);
    TDlgHilfe dlg;
    dlg.setText("Zeile 1\nZeile 2");
    dlg.show();
    QApplication::processEvents();
    EXPECT_EQ(vx::ui::currentHelpCode(), 85600);
    auto* memo = ctl<QPlainTextEdit>(&dlg, "MemoHilfe");
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->toPlainText(), "Zeile 1\nZeile 2");
    vx::test::pressInWindow(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), int(DialogResult::Cancel));
    EXPECT_EQ(vx::ui::currentHelpCode(), 4711);
    vx::ui::exchangeHelpCode(before);
}

TEST(TDlgGlobalHilfe, ReopensAtTheLineItWasLeftAt) {
    int line = 0;
    {
        TDlgGlobalHilfe dlg;
        EXPECT_EQ(dlg.windowTitle(), " Velmarix Globalhilfe");
        auto* text = ctl<QTextEdit>(&dlg, "RichEditHilfe");
        EXPECT_TRUE(text->isReadOnly());
        EXPECT_TRUE(text->toPlainText().contains("Tastenbelegung"));
        dlg.show();
        QApplication::processEvents();
        EXPECT_EQ(dlg.firstVisibleLine(), 0);
        dlg.scrollToLine(20);
        line = dlg.firstVisibleLine();
        EXPECT_GT(line, 0);
        dlg.setModalResult(DialogResult::Ok);
    }
    TDlgGlobalHilfe again;
    again.show();
    QApplication::processEvents();
    EXPECT_EQ(again.firstVisibleLine(), line);
    again.setModalResult(DialogResult::Ok);
}

}  // namespace
