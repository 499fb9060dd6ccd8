/*
 * Drives the number range dialog on a record that has been appended but not yet posted, then reads
 * back its controls, the table state and the modal result. The tests and the dialog work on the
 * same table, so a test can set a field directly and let the dialog's buttons decide what becomes
 * of the record. Message boxes are scripted through dialogs, and an expectation has to be in place
 * before the click or call that raises the message.
 */
#include "platform/ui/DbEdit.h"
#include "platform/ui/WindowService.h"
#include "shell/einstellungen/Nummernkreise.h"
#include "shell/einstellungen/forms/TDlgBelegNummern.h"
#include "shell/einstellungen/tests/EinstellungenFixture.h"
#include "testsupport/Controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using vx::db::State;
using vx::test::ctl;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

class BelegNummernTest : public vx::test::EinstellungenFixture {
protected:
    // Posts nothing, so the table is in Insert when the caller gets the dialog. The code is filled
    // in before prepare() and show() because the layout depends on it: 2 gives the document rows,
    // 3 the liability rows. An invalid date such as QDate() leaves AbDatum unset, which is how the
    // missing date case is made.
    std::unique_ptr<TDlgBelegNummern> shownFor(int code, const QDate& date = QDate(2024, 1, 1)) {
        nummern().append();
        nummern().fieldByName(QStringLiteral("MandantID")).setAsInteger(1);
        nummern().fieldByName(QStringLiteral("Code")).setAsInteger(code);
        if (date.isValid())
            nummern().fieldByName(QStringLiteral("AbDatum")).setAsDate(date);
        auto dlg = std::make_unique<TDlgBelegNummern>(*dm->dataSource(&nummern()));
        dlg->prepare();
        dlg->show();
        return dlg;
    }
    // Rows count from 1: edit(dlg, 5) finds EditNummer5, which belongs to the field Nummer5.
    vx::ui::DbEdit* edit(QWidget* dlg, int i) {
        return ctl<vx::ui::DbEdit>(dlg, QStringLiteral("EditNummer%1").arg(i));
    }
};

TEST_F(BelegNummernTest, DocumentLayoutShowsTenRowsAndTheSharedBox) {
    auto dlg = shownFor(2);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Beleg-Nummern"));
    EXPECT_EQ(dlg->helpCode(), 2210);
    EXPECT_TRUE(ctl<QCheckBox>(dlg.get(), QStringLiteral("CheckBoxGutWieRech"))->isVisible());
    for (int i = 1; i <= 10; ++i)
        EXPECT_TRUE(edit(dlg.get(), i)->isVisible()) << i;
    EXPECT_EQ(ctl<QLabel>(dlg.get(), QStringLiteral("Label10"))->text(),
              QStringLiteral("Schnell-Brief"));
}

TEST_F(BelegNummernTest, LiabilityLayoutShowsYearAndRunningNumberOnly) {
    auto dlg = shownFor(3);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Nummern für Verbindlichkeiten"));
    EXPECT_EQ(dlg->helpCode(), 2211);
    EXPECT_FALSE(ctl<QCheckBox>(dlg.get(), QStringLiteral("CheckBoxGutWieRech"))->isVisible());
    EXPECT_EQ(ctl<QLabel>(dlg.get(), QStringLiteral("Label1"))->text(), QStringLiteral("Jahr"));
    EXPECT_EQ(ctl<QLabel>(dlg.get(), QStringLiteral("LabelNotiz1"))->text(),
              QStringLiteral("(optional)"));
    EXPECT_EQ(ctl<QLabel>(dlg.get(), QStringLiteral("Label2"))->text(),
              QStringLiteral("Laufende Nummer"));
    // Compares in both directions: row 2 must be visible and row 3 hidden, so a surplus row fails
    // as well as a missing one.
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(edit(dlg.get(), i)->isVisible(), i <= 2) << i;
}

TEST_F(BelegNummernTest, SharedRangeHidesAndClearsTheCreditNoteNumber) {
    auto dlg = shownFor(2);
    // Gives the credit note row a value before the box is ticked, so that the null expected after
    // OK proves a clearing and not just an untouched field.
    nummern().fieldByName(QStringLiteral("Nummer5")).setAsInteger(500);
    ctl<QCheckBox>(dlg.get(), QStringLiteral("CheckBoxGutWieRech"))->click();
    // The click reaches the record at once, before OK posts it.
    EXPECT_EQ(nummern().fieldByName(QStringLiteral("GutschriftWieRechnung")).asInteger(), 1);
    EXPECT_FALSE(edit(dlg.get(), 5)->isVisible());
    EXPECT_TRUE(ctl<QLabel>(dlg.get(), QStringLiteral("LabelWieRechnung"))->isVisible());
    ctl<QPushButton>(dlg.get(), QStringLiteral("ButtonOK"))->click();
    EXPECT_EQ(nummern().state(), State::Browse);
    EXPECT_EQ(dlg->modalResult(), DialogResult::Ok);
    EXPECT_TRUE(nummern().fieldByName(QStringLiteral("Nummer5")).isNull());
}

TEST_F(BelegNummernTest, CopyDownFillsRowsTwoToTen) {
    auto dlg = shownFor(2);
    edit(dlg.get(), 1)->setText(QStringLiteral("1000"));
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Nummer nach unten übertragen?"),
                   DialogResult::Yes);
    // Called directly rather than through ButtonDown, which is visible only while the first row
    // has the focus.
    dlg->copyDown();
    for (int i = 2; i <= 10; ++i)
        EXPECT_EQ(nummern().fieldByName(QStringLiteral("Nummer%1").arg(i)).asInteger(), 1000) << i;
}

TEST_F(BelegNummernTest, CopyDownWithEmptyFirstRowAsksNothing) {
    auto dlg = shownFor(2);
    dlg->copyDown();  // an unexpected question fails the test
    EXPECT_TRUE(nummern().fieldByName(QStringLiteral("Nummer2")).isNull());
}

TEST_F(BelegNummernTest, CopyButtonOnlyWhileFirstRowHasFocusOnDocumentRanges) {
    auto dlg = shownFor(2);
    dlg->activateWindow();
    edit(dlg.get(), 1)->setFocus();
    // Window activation arrives as an event, so the focus may not be settled until the queue has
    // been worked off.
    QApplication::processEvents();
    // Where the window cannot become active, the button's visibility would say nothing about the
    // rule, so the test is skipped instead of failing.
    if (!edit(dlg.get(), 1)->hasFocus())
        GTEST_SKIP() << "no focus on this platform";
    EXPECT_TRUE(ctl<QPushButton>(dlg.get(), QStringLiteral("ButtonDown"))->isVisible());
    edit(dlg.get(), 2)->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(ctl<QPushButton>(dlg.get(), QStringLiteral("ButtonDown"))->isVisible());
}

TEST_F(BelegNummernTest, EmptyDateIsRefusedAndTheDialogStaysOpen) {
    auto dlg = shownFor(2, QDate());
    dialogs.expect(MessageKind::Error, vx::shell::ohneDatumText());
    ctl<QPushButton>(dlg.get(), QStringLiteral("ButtonOK"))->click();
    EXPECT_TRUE(dlg->isVisible());
    // The refused record is still pending, so the user can enter a date and press OK again.
    EXPECT_EQ(nummern().state(), State::Insert);
}

TEST_F(BelegNummernTest, DuplicateKeyKeepsTheRecordInEditing) {
    {
        // Posts client 1, code 2, 2024-01-01. The second dialog below gets the same three values,
        // which is what makes its key a duplicate.
        auto first = shownFor(2);
        ctl<QPushButton>(first.get(), QStringLiteral("ButtonOK"))->click();
        ASSERT_EQ(nummern().state(), State::Browse);
    }
    auto dlg = shownFor(2);
    // Accepts any message that is not empty, so the wording of the key error is not fixed here.
    dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral(".+")));
    ctl<QPushButton>(dlg.get(), QStringLiteral("ButtonOK"))->click();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(nummern().state(), State::Insert);
    // The date can be corrected and saved.
    nummern().fieldByName(QStringLiteral("AbDatum")).setAsDate(QDate(2025, 1, 1));
    // No further error is scripted, so a second refusal would show up as an unexpected message.
    ctl<QPushButton>(dlg.get(), QStringLiteral("ButtonOK"))->click();
    EXPECT_EQ(nummern().state(), State::Browse);
    EXPECT_EQ(dlg->modalResult(), DialogResult::Ok);
}

TEST_F(BelegNummernTest, CancelGivesTheNewRangeUp) {
    auto dlg = shownFor(2);
    ctl<QPushButton>(dlg.get(), QStringLiteral("ButtonAbbrechen"))->click();
    EXPECT_EQ(dlg->modalResult(), DialogResult::Cancel);
    EXPECT_EQ(nummern().state(), State::Browse);
    // Cancel drops the appended record altogether; an empty table shows that nothing was posted on
    // the way.
    EXPECT_TRUE(nummern().isEmpty());
}

}  // namespace
