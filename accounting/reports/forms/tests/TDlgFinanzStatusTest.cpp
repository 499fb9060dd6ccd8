// The options dialog of the financial status: its enabling rules, also when options are
// loaded, and when "Erstellen" closes it.
#include "accounting/reports/forms/TDlgFinanzStatus.h"

#include "platform/ui/SpinEditPlus.h"
#include "testsupport/client/ClientFixture.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

using vx::accounting::reports::FinanzStatusOptionen;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

class TDlgFinanzStatusTest : public vx::test::ClientFixture {
protected:
    // Which of the dependent controls are enabled, in a fixed order.
    static QString freigegeben(const TDlgFinanzStatus& d) {
        QString s;
        for (const QWidget* w : std::initializer_list<const QWidget*>{
                 d.EditOP, d.CheckBoxOP1, d.EditV, d.CheckBoxUSt, d.EditUStMonat,
                 d.CheckBoxGuthaben, d.CheckBoxAuftrag2, d.EditAuftrag2, d.CheckBoxAuftrag3,
                 d.EditAuftrag})
            s += w->isEnabled() ? u'1' : u'0';
        return s;
    }
};

TEST_F(TDlgFinanzStatusTest, LoadedOptionsSetTheControlsAsClicksDo) {
    TDlgFinanzStatus d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral(" Finanz-Status erstellen"));
    EXPECT_EQ(d.helpCode(), 92600);
    EXPECT_EQ(d.ButtonOK->text(), QStringLiteral("Erstellen"));
    // As created: nothing chosen, only the order percentage and the VAT box open.
    EXPECT_EQ(freigegeben(d), QStringLiteral("0001100001"));
    EXPECT_TRUE(d.saveWanted());

    d.LoadOptions(FinanzStatusOptionen{});
    EXPECT_EQ(d.options(), FinanzStatusOptionen{});
    EXPECT_EQ(freigegeben(d), QStringLiteral("1111111101"));
    FinanzStatusOptionen alt;
    alt.AuftragAlt = true;
    d.LoadOptions(alt);
    EXPECT_EQ(freigegeben(d), QStringLiteral("1111111111"));

    // Unchecking both item sections closes the VAT line and the credits, keeping their state.
    d.CheckBoxOP->click();
    d.CheckBoxV->click();
    EXPECT_EQ(freigegeben(d), QStringLiteral("0000001111"));
    EXPECT_TRUE(d.CheckBoxUSt->isChecked());
    EXPECT_TRUE(d.CheckBoxGuthaben->isChecked());
    d.CheckBoxAuftrag->click();
    EXPECT_EQ(freigegeben(d), QStringLiteral("0000000011"));
}

// The VAT lines alone are refused; a services choice counts also while its box is hidden; F2
// presses "Erstellen".
TEST_F(TDlgFinanzStatusTest, ErstellenNeedsOneSection) {
    setSystemSwitches("Leistungen=0\nVertraege=0\n");
    TDlgFinanzStatus d;
    EXPECT_FALSE(d.CheckBoxLeistung->isVisibleTo(&d));
    EXPECT_FALSE(d.CheckBoxVertrag->isVisibleTo(&d));
    FinanzStatusOptionen nurUSt;
    nurUSt.OP = nurUSt.V = nurUSt.Auftrag = nurUSt.Leistung = nurUSt.Vertrag = false;
    d.LoadOptions(nurUSt);
    dialogs.expect(MessageKind::Error, QStringLiteral("Wählen Sie zumindest eine Option!"));
    d.ButtonOK->click();
    dialogs.verifyAllUsed();
    EXPECT_EQ(d.modalResult(), DialogResult::None);

    FinanzStatusOptionen versteckt = nurUSt;
    versteckt.Leistung = true;
    d.LoadOptions(versteckt);
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QKeyEvent shiftF2(QEvent::KeyPress, Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_FALSE(d.previewKeyDown(shiftF2));
    EXPECT_EQ(d.modalResult(), DialogResult::None);
    EXPECT_TRUE(d.previewKeyDown(f2));
    EXPECT_EQ(d.modalResult(), DialogResult::Ok);
}

}  // namespace
