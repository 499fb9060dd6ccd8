/*
 * Drives the three-button choice dialog in two ways. The first test goes through selectChoice with
 * a scripted modal handler that photographs the form while it is up, and compares the two pictures
 * afterwards. The second test shows a form of its own and sends it real key strokes. Both build
 * their request with the same helper, so they differ only in info text and focused button.
 */
#include "platform/ui/TDlgSelect.h"

#include "platform/ui/WindowService.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using vx::ui::DialogResult;
using vx::ui::SelectRequest;
using vx::ui::TDlgSelect;

namespace {

SelectRequest choice(QString info = {}, int focused = 1) {
    SelectRequest r;
    r.headline = QStringLiteral("Aufgabe bereits mit Adresse verknüpft!");
    r.buttons = {QStringLiteral("&Überschreiben"), QStringLiteral("&Verlegen"),
                 QStringLiteral("&Abbrechen")};
    r.texts = {QStringLiteral("eins"), QStringLiteral("zwei"), QStringLiteral("drei")};
    r.helpNumber = 15;
    r.focused = focused;
    r.info = info;
    return r;
}

// The program's one instance serves every use; what a use set goes with it.
TEST(TDlgSelect, OneInstanceStartsEachUseAsDesigned) {
    vx::test::ScriptedWindows windows;
    TDlgSelect one;
    EXPECT_TRUE(one.windowTitle().startsWith(u' '));
    struct Seen {
        int height = 0;
        bool infoShown = false;
        QString focused;
        QStringList bold;
        int help = 0;
    };
    std::vector<Seen> seen;
    windows.onModal(QStringLiteral("TDlgSelect"), [&](vx::ui::Form& f) {
        auto& d = static_cast<TDlgSelect&>(f);
        Seen s{d.height(), d.StaticTextInfo->isVisible(), QString(), {}, d.helpCode()};
        if (QWidget* w = QApplication::focusWidget())
            s.focused = w->objectName();
        if (QWidget* w = d.focusWidget())
            s.focused = w->objectName();
        for (QLabel* l : {d.Label1, d.Label2, d.Label3})
            if (l->font().bold())
                s.bold << l->objectName();
        seen.push_back(s);
        // The handler's return value comes back as selectChoice's result, so both calls below
        // expect Abort.
        return DialogResult::Abort;
    });
    // The fuller use comes first: if its info text, height or focus on button 3 stayed behind, the
    // plain second use would show it.
    EXPECT_EQ(vx::ui::selectChoice(choice(QStringLiteral("Datei.pdf"), 3)), DialogResult::Abort);
    EXPECT_EQ(vx::ui::selectChoice(choice()), DialogResult::Abort);
    ASSERT_EQ(seen.size(), 2u);
    // An info text makes the form 24 higher than designed; without one it has its design height.
    EXPECT_EQ(seen[0].height, one.designHeight() + 24);
    EXPECT_TRUE(seen[0].infoShown);
    EXPECT_EQ(seen[0].focused, "Button3");
    EXPECT_EQ(seen[0].bold, QStringList{"Label3"});
    // The request's help number 15 arrives as 50000 + 15.
    EXPECT_EQ(seen[0].help, 50015);
    EXPECT_EQ(seen[1].height, one.designHeight());
    EXPECT_FALSE(seen[1].infoShown);
    EXPECT_EQ(seen[1].focused, "Button1");
    EXPECT_EQ(seen[1].bold, QStringList{"Label1"});
    EXPECT_EQ(one.helpCode(), 0);
    EXPECT_TRUE(one.StaticTextInfo->text().isEmpty());
}

// Escape aborts (3), the title bar cancels (2), and the bold label follows the focus round the
// three buttons.
TEST(TDlgSelect, KeysAndClosingGiveTheirResults) {
    TDlgSelect d;
    d.prepare(choice());
    d.show();
    // hasFocus is true only inside the active window, so the form is activated before any focus
    // check.
    QApplication::setActiveWindow(&d);
    d.Button1->setFocus();
    QTest::keyClick(&d, Qt::Key_Tab);
    EXPECT_TRUE(d.Button2->hasFocus());
    EXPECT_TRUE(d.Label2->font().bold());
    EXPECT_FALSE(d.Label1->font().bold());
    EXPECT_FALSE(d.Label3->font().bold());
    QTest::keyClick(&d, Qt::Key_Tab);
    QTest::keyClick(&d, Qt::Key_Tab);
    EXPECT_TRUE(d.Button1->hasFocus());
    QTest::keyClick(&d, Qt::Key_Backtab);
    EXPECT_TRUE(d.Button3->hasFocus());
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_EQ(d.modalResult(), DialogResult::Abort);
    // The same form is prepared again after Escape. Cancel differs from the earlier Abort, so a
    // result left over from the first round would fail here.
    d.prepare(choice());
    d.show();
    d.close();
    EXPECT_EQ(d.modalResult(), DialogResult::Cancel);
}

}  // namespace
