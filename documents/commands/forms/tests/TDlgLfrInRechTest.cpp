/*
 * Drives the dialog without showing it: keys are sent to the date field, buttons are found by
 * object name and OK is called directly. The clock is fixed at 20 May 2026, and the messages
 * expected from the date check are announced before the call that raises them.
 */
#include "documents/commands/forms/TDlgLfrInRech.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

class TDlgLfrInRechTest : public vx::test::ClientFixture {
protected:
    // Key code 0 is enough, because the dialog's filter looks only at the text. sendEvent delivers
    // at once, so the result can be checked on the next line.
    void key(const QString& text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QCoreApplication::sendEvent(dlg.EditDatum, &press);
    }
    QRadioButton* radio(const char* name) {
        return dlg.findChild<QRadioButton*>(QString::fromLatin1(name));
    }

    // Must stand before `dlg`, whose constructor already asks for today through the lambda.
    QDate heute{2026, 5, 20};
    TDlgLfrInRech dlg{nullptr, [this] { return heute; }};
};

TEST_F(TDlgLfrInRechTest, StartsWithTodayAndItsDefaults) {
    EXPECT_EQ(dlg.EditDatum->text(), QStringLiteral("20.05.2026"));
    const vx::documents::LfrInRechWahl w = dlg.wahl();
    EXPECT_FALSE(w.sammel);
    EXPECT_EQ(w.ausfuehrung, vx::documents::LfrInRechWahl::SpeichernDruckenBuchen);
    EXPECT_FALSE(w.nurAdresse);
    EXPECT_EQ(dlg.ButtonOK->text(), QStringLiteral("Übernehmen"));
}

TEST_F(TDlgLfrInRechTest, PlusAndMinusMoveTheDateAndAreSwallowed) {
    key(QStringLiteral("+"));
    key(QStringLiteral("+"));
    EXPECT_EQ(dlg.EditDatum->text(), QStringLiteral("22.05.2026"));
    key(QStringLiteral("-"));
    EXPECT_EQ(dlg.Datum, QDate(2026, 5, 21));
}

// An empty date brings a message and 30.04.2026 a question answered with No; both leave the result
// at None. 18.05.2026 passes without a question.
TEST_F(TDlgLfrInRechTest, OkChecksTheDateAndStaysOpenOnNo) {
    dlg.EditDatum->setText(QString());
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Geben Sie eine Datum für die Rechnungen ein!"));
    dlg.ButtonOKClick();
    EXPECT_EQ(dlg.modalResult(), DialogResult::None);
    dlg.EditDatum->setText(QStringLiteral("30.04.2026"));
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Sind Sie sicher, dass das Datum 30.04.2026 richtig ist?"),
                   DialogResult::No);
    dlg.ButtonOKClick();
    EXPECT_EQ(dlg.modalResult(), DialogResult::None);
    dlg.EditDatum->setText(QStringLiteral("18.05.2026"));
    radio("RadioGroupStatus1")->setChecked(true);
    radio("RadioGroupRechnung0")->setChecked(true);
    dlg.ButtonOKClick();
    EXPECT_EQ(dlg.modalResult(), DialogResult::Ok);
    const vx::documents::LfrInRechWahl w = dlg.wahl();
    EXPECT_TRUE(w.sammel);
    EXPECT_EQ(w.ausfuehrung, vx::documents::LfrInRechWahl::Bearbeiten);
    EXPECT_EQ(w.datum, QDate(2026, 5, 18));
}

TEST_F(TDlgLfrInRechTest, TheCustomerBoxFollowsTheCurrentDocument) {
    dlg.setAdresse(4711, QStringLiteral("Muster GmbH, Berlin"));
    EXPECT_TRUE(dlg.CheckBoxAdresse->isEnabled());
    EXPECT_EQ(dlg.StaticTextAdresse->text(),
              QStringLiteral("Muster GmbH, Berlin\n Adressnummer 4711"));
    dlg.CheckBoxAdresse->setChecked(true);
    EXPECT_TRUE(dlg.wahl().nurAdresse);
    // Losing the customer must also clear the tick set above, not just disable the box.
    dlg.setAdresse(0, QString());
    EXPECT_FALSE(dlg.CheckBoxAdresse->isEnabled());
    EXPECT_TRUE(dlg.StaticTextAdresse->text().isEmpty());
    EXPECT_FALSE(dlg.wahl().nurAdresse);
}

}  // namespace
