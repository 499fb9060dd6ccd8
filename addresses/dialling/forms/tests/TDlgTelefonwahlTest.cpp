/*
 * Tests the choice window by itself and then the whole path from choice to modem. The first two
 * tests fill the window through reset() and AddNumber() and look at its rows, focus and height
 * after show(). The last one installs a ProgramDialler, lets a script click a row, and compares
 * the bytes that reach a recording line.
 */
#include "addresses/dialling/forms/ProgramDialler.h"
#include "addresses/dialling/forms/TDlgTelefonwahl.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QPushButton>

namespace {

using vx::addresses::TDlgTelefonwahl;

// The dialler creates a line for each call and destroys it afterwards, so the bytes go to a list
// owned by the test, which must outlive the line.
class RecordingLine final : public vx::addresses::DialLine {
public:
    explicit RecordingLine(QList<QByteArray>& writes) : writes_(writes) {}
    bool open(const QString&) override { return true; }
    bool setUp(int, bool, int, int) override { return true; }
    void write(const QByteArray& bytes) override { writes_ << bytes; }
    void close() override {}

private:
    QList<QByteArray>& writes_;
};

TEST(TDlgTelefonwahl, SixRowsAtMostAndTheFirstMarkedRowIsTheDefault) {
    TDlgTelefonwahl dlg;
    dlg.reset(QStringLiteral("Meier"));
    const char* const numbers[] = {"0711 1", "\t0711 2", "\t0711 3", "0711 4",
                                   "0711 5", "0711 6",   "0711 7"};
    // Kinds run 1 to 5 and start over, so row 2 has kind 2 and row 5 kind 5. Only the second row
    // shows its owner.
    for (int i = 0; i < 7; ++i)
        dlg.AddNumber(QString::fromLatin1(numbers[i]), QStringLiteral("Meier, Eva"), i == 1,
                      i % 5 + 1);
    EXPECT_EQ(dlg.Count, 6);
    // Rows 2 and 3 are both marked and the first of them counts.
    EXPECT_EQ(dlg.DefaultIndex, 2);
    EXPECT_EQ(dlg.Numbers[1], QStringLiteral("0711 2"));
    EXPECT_EQ(dlg.Numbers[5], QStringLiteral("0711 6"));
    EXPECT_EQ(dlg.ButtonTelefon[0]->text(), QStringLiteral("0711 1"));
    EXPECT_EQ(dlg.ButtonTelefon[1]->text(), QStringLiteral("0711 2  (Meier Eva)"));
    EXPECT_EQ(dlg.Label[1]->text(), QStringLiteral("Mobil"));
    EXPECT_EQ(dlg.Label[4]->text(), QStringLiteral("Durchwahl"));
    dlg.show();
    EXPECT_EQ(dlg.focusWidget(), dlg.ButtonTelefon[1]);
    // Clicked after show(), because formShow() sets Chosen back to 0.
    dlg.ButtonTelefon[5]->click();
    EXPECT_EQ(dlg.Chosen, 6);
    EXPECT_EQ(dlg.modalResult(), vx::ui::DialogResult::Ok);
}

TEST(TDlgTelefonwahl, FewerRowsMakeALowerDialog) {
    TDlgTelefonwahl dlg;
    dlg.reset(QStringLiteral("Meier"));
    for (int i = 0; i < 6; ++i)
        dlg.AddNumber(QStringLiteral("1"), {}, false, 1);
    dlg.show();
    const int full = dlg.height();
    // Hidden first, since show() on a visible window would not run formShow() again and the height
    // would stay.
    dlg.hide();
    dlg.reset(QStringLiteral("Meier"));
    dlg.AddNumber(QStringLiteral("1"), {}, false, 1);
    dlg.AddNumber(QStringLiteral("2"), {}, false, 1);
    dlg.show();
    EXPECT_LT(dlg.height(), full);
    EXPECT_TRUE(dlg.ButtonTelefon[1]->isVisible());
    EXPECT_FALSE(dlg.ButtonTelefon[2]->isVisible());
    EXPECT_EQ(dlg.focusWidget(), dlg.ButtonTelefon[0]);
}

TEST(ProgramDialler, TheChosenRowIsDialledOnTheConfiguredPort) {
    vx::shell::DialSettings s;
    s.DialPort = 1;
    s.DialSetup = true;
    QList<QByteArray> writes;
    vx::addresses::ProgramDialler dialler(
        [&s] { return &s; }, [] { return false; },
        [&writes] { return std::make_unique<RecordingLine>(writes); },
        [] {
            return QList<vx::shell::DialPortEntry>{{1, QStringLiteral("/dev/ttyUSB0")}};
        });
    vx::test::ScriptedWindows windows;
    vx::test::ScriptedDialogs dialogs;
    // Takes the place of the user: the click on the second button sets Chosen to 2 and the result
    // to Ok, which choose() turns into entry 1.
    windows.onModal(QStringLiteral("TDlgTelefonwahl"), [](vx::ui::Form& f) {
        static_cast<TDlgTelefonwahl&>(f).ButtonTelefon[1]->click();
        return f.modalResult();
    });
    vx::ui::installDialler(&dialler);
    dialogs.expect(vx::ui::MessageKind::Information, QStringLiteral("Eva\rNummer 0170 gewählt."));
    EXPECT_TRUE(vx::ui::telefonwahlDialog(QStringLiteral("Meier"),
                                          {{QStringLiteral("Meier"), QStringLiteral("0711"), 1},
                                           {QStringLiteral("Eva"), QStringLiteral("0170"), 2}}));
    // The dialler is a local object, so it is taken out before it goes out of scope.
    vx::ui::installDialler(nullptr);
    dialogs.verifyAllUsed();
    EXPECT_EQ(writes, QList<QByteArray>{"AT&V00170\r\n"});
    // The owner is shown because "Eva" differs from the headline "Meier".
    EXPECT_EQ(dialler.dialog()->ButtonTelefon[1]->text(), QStringLiteral("0170  (Eva)"));
    // Without set-up the workstation check is asked first; refused, nothing is dialled.
    s.DialSetup = false;
    EXPECT_FALSE(dialler.checkWorkstation());
}

}  // namespace
