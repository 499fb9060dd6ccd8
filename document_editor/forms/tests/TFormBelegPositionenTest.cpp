/*
 * Exercises the positions page of the document editor through real clicks and keys. The fixture
 * stores an invoice with one position and one element below it, opens the editor on that page and
 * puts the position table on its first row. Tests act on a control and then read the field behind
 * it through pf, or the stored row through pos. Most position edits are cancelled at the end, and
 * the ports of auftragSeite are replaced by small recorders where a test needs to see a call.
 */
#include "document_editor/AuftragSeite.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/tests/BelegFixture.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/PageControl.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// An invoice with a position and its element, shown in the editor.
class TFormBelegPositionenTest : public vx::test::BelegFixture {
protected:
    TFormBelegPositionenTest() {
        add(*dm->TMwStSaetze, {{"ID", 1}, {"MwStSatzAlt", 19.0}});
        add(*dm->TWaehrungen, {{"IDa", "EUR"}, {"Umrechnung", 1.0}, {"NachkommaStellen", 2}});
        beleg({{"LetzteID", 2}, {"Barcode", 3}});
        position(1, {{"Barcode", 1},
                     {"Menge", 1.0},
                     {"RabattFaehig", true},
                     {"SkontoFaehig", true},
                     {"FixDatum", QDate(2026, 5, 10)},
                     {"MHDatum", QDate(2026, 8, 1)}});
        // The last argument puts this row under position 1 as its element, which makes two rows in
        // the table but one visible at first.
        position(1, {{"Barcode", 2}}, 1);
        belege().post();
        form = std::make_unique<TFormBeleg>(module);
        form->show();
        form->activateWindow();
        // Focus and key tests need an active window, so the constructor waits for it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        EXPECT_TRUE(form->PageControl->setActivePage(TFormBeleg::TabSheetPositionen));
        // Reloads the rows and stands on position 1, where the tests begin.
        p().refresh();
        p().first();
    }
    // The window is destroyed while the base fixture's module and tables still exist.
    ~TFormBelegPositionenTest() override { form.reset(); }

    vx::db::Table& p() { return *dm->TBelegPositionen; }
    vx::db::Field& pf(const char* name) { return p().fieldByName(QString::fromLatin1(name)); }
    // Finds a control by name and casts it to W. A wrong name or type fails the test with the name
    // in the message.
    template <class W = QWidget>
    W* c(const char* name) {
        auto* w = qobject_cast<W*>(form->control(QString::fromLatin1(name)));
        EXPECT_TRUE(w) << name;
        return w;
    }

    std::unique_ptr<TFormBeleg> form;
};

TEST_F(TFormBelegPositionenTest, ClearingCashDiscountClearsDiscountAndTheReverse) {
    belege().edit();
    auto* pc = c<vx::ui::PageControl>("PageControlPos");
    // Brings the page to the front before the check boxes are clicked with the mouse.
    pc->setCurrentWidget(c("TabSheetZusatz"));
    auto* skonto = c<QAbstractButton>("CheckBoxSkonto");
    auto* rabatt = c<QAbstractButton>("CheckBoxRabatt");
    ASSERT_TRUE(skonto->isChecked() && rabatt->isChecked());
    // Both flags start true. This click clears both, and the later click on the discount box sets
    // both again, so the pair moves together in either direction.
    QTest::mouseClick(skonto, Qt::LeftButton);
    EXPECT_FALSE(pf("SkontoFaehig").asBoolean());
    EXPECT_FALSE(pf("RabattFaehig").asBoolean());
    EXPECT_FALSE(rabatt->isChecked());
    QTest::mouseClick(rabatt, Qt::LeftButton);
    EXPECT_TRUE(pf("RabattFaehig").asBoolean());
    EXPECT_TRUE(pf("SkontoFaehig").asBoolean());
    EXPECT_TRUE(skonto->isChecked());
    p().post();
    // Reads the stored row, not the field buffer, to show that the post kept the flag.
    EXPECT_TRUE(pos(1, "SkontoFaehig").toBool());
}

TEST_F(TFormBelegPositionenTest, PlusInTheBestBeforeDateMovesOnlyThatDate) {
    belege().edit();
    auto* mhd = c<vx::ui::DbEdit>("EditMHDatum");
    mhd->setFocus();
    QTest::keyClick(mhd, Qt::Key_Plus);
    QTest::keyClick(mhd, Qt::Key_Plus);
    // Only the document was put into editing above; the key itself took the position into editing.
    EXPECT_EQ(p().state(), vx::db::State::Edit);
    // Two presses move 1 August to 3 August, while the fixed date stays on 10 May.
    EXPECT_EQ(pf("MHDatum").asDate(), QDate(2026, 8, 3));
    EXPECT_EQ(pf("FixDatum").asDate(), QDate(2026, 5, 10));
    EXPECT_EQ(mhd->text(), "03.08.2026");
    auto* fix = c<vx::ui::DbEdit>("EditFixDatum");
    fix->setFocus();
    // The reverse check: minus takes the fixed date from 10 to 9 May and leaves the best-before
    // date alone.
    QTest::keyClick(fix, Qt::Key_Minus);
    EXPECT_EQ(pf("FixDatum").asDate(), QDate(2026, 5, 9));
    EXPECT_EQ(pf("MHDatum").asDate(), QDate(2026, 8, 3));
    p().cancel();
}

TEST_F(TFormBelegPositionenTest, CtrlPlusAndMinusTypeTheirMarksIntoTheDescription) {
    belege().edit();
    form->MemoBezeichnung->setFocus();
    // The marks go in at the cursor, so it has to stand at the end for the endsWith check to hold.
    form->MemoBezeichnung->moveCursor(QTextCursor::End);
    QTest::keyClick(form->MemoBezeichnung, Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(form->MemoBezeichnung, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_TRUE(form->MemoBezeichnung->toPlainText().endsWith("{+}{-}"));
    EXPECT_EQ(p().state(), vx::db::State::Edit);
    p().cancel();
}

TEST_F(TFormBelegPositionenTest, ElementRowsAreBlueAndThePopUpShowsThem) {
    auto* popup = c<QMenu>("PopupMenuGrid");
    QAction* elemente = popup->findChild<QAction*>(QStringLiteral("Baugruppeneinblenden1"));
    ASSERT_TRUE(elemente);
    // The table filter is what hides the element row; the menu command switches it off.
    ASSERT_TRUE(p().filtered()) << "the elements start hidden";
    // The caption is set when the menu is about to show. Emitting the signal by hand updates it
    // without opening a menu.
    Q_EMIT popup->aboutToShow();
    EXPECT_EQ(elemente->text(), "Elemente einblenden");
    elemente->trigger();
    EXPECT_FALSE(p().filtered());
    vx::ui::DbGrid* grid = form->DBGridPositionen;
    ASSERT_EQ(grid->model()->rowCount(), 2);
    // An invalid colour means the position row sets no colour of its own.
    EXPECT_FALSE(grid->cellStyle(0, 1, false, false).foreground.isValid());
    EXPECT_EQ(grid->cellStyle(1, 1, false, false).foreground, QColor(Qt::blue));
    // With the third argument true the colour moves to the background: blue for the element, dark
    // blue for the position.
    EXPECT_EQ(grid->cellStyle(1, 1, true, false).background, QColor(Qt::blue));
    EXPECT_EQ(grid->cellStyle(0, 1, true, false).background, QColor(0, 0, 128));
    Q_EMIT popup->aboutToShow();
    EXPECT_EQ(elemente->text(), "Elemente ausblenden");
}

TEST_F(TFormBelegPositionenTest, MaterialDoesNothingForAnUnsavedPosition) {
    QStringList gerufen;
    // Replaces the port with a recorder, so the list shows whether the click got through.
    form->auftragSeite().ports.material = [&gerufen] { gerufen << QStringLiteral("material"); };
    belege().edit();
    // This row is appended but not posted, which is the case the button has to ignore.
    p().append();
    c<QAbstractButton>("ButtonMaterial")->click();
    EXPECT_TRUE(gerufen.isEmpty());
    p().cancel();
    // Back on the stored position the same click calls the port exactly once.
    p().first();
    c<QAbstractButton>("ButtonMaterial")->click();
    EXPECT_EQ(gerufen, QStringList{"material"});
}

TEST_F(TFormBelegPositionenTest, TheOrderTextButtonsRestOutsideTheOrderEdition) {
    QStringList gespeichert;
    vx::beleg::AuftragPorts& a = form->auftragSeite().ports;
    // Answers with the part number it was asked for, so the memo text shows which part was loaded.
    a.auftragText = [](int teil) { return QStringLiteral("Teil %1").arg(teil); };
    a.memoSpeichern = [&gespeichert](int teil, const QString&) {
        gespeichert << QString::number(teil);
    };
    form->LoadAuftragMemo();
    EXPECT_EQ(c<QPlainTextEdit>("MemoAuftrag")->toPlainText(), "Teil 1");
    auto* preisfindung = c<QAbstractButton>("ButtonAnzeigePreisfindung");
    preisfindung->click();
    // A switch to the other text would have to save the current one first. The empty list and the
    // unchanged buttons show that the click did neither.
    EXPECT_TRUE(gespeichert.isEmpty());
    EXPECT_FALSE(preisfindung->isChecked());
    EXPECT_TRUE(c<QAbstractButton>("ButtonAnzeigeProdHin")->isChecked());
}

}  // namespace
