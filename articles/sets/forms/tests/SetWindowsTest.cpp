/*
 * Drives the element dialog and the element list against the fixture's tables and compares both
 * the windows and the stored records. Each message box is announced beforehand with
 * dialogs.expect(), along with the answer it is to receive, and verifyAllUsed() then confirms that
 * the announced boxes really appeared. The windows work on the same element table the tests read,
 * so its state shows whether a save or a cancel went through.
 */
#include "articles/sets/forms/TDlgBaugruppe.h"
#include "articles/sets/forms/TFormBaugruppen.h"
#include "articles/sets/tests/SetFixture.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/EditColours.h"

#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

// ef() reads the row the shared table stands on at that moment, so its answer changes with every
// append, cancel or move.
class SetWindowsTest : public vx::test::SetFixture {
protected:
    vx::db::Table& b() { return elemente(); }
    vx::db::Field& ef(const char* name) { return b().fieldByName(QString::fromLatin1(name)); }
    // Hands the key straight to the form's preview handler, so the shortcut does not depend on
    // which control has the focus.
    void press(vx::ui::Form& form, int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        form.previewKeyDown(e);
    }
    // The element the article list appends for a picked article.
    void appendPicked(const QString& set, const QString& element) {
        // Must come before append(): the new element gets its ArtikelIDa from the rules, not from
        // the test, which later checks for "SET".
        sets->ElementeZuArtikelIDa = set;
        b().append();
        ef("UnterArtikelIDa").setValue(element);
    }
};

TEST_F(SetWindowsTest, TheDialogInsistsOnALabelAndAsksForAMissingQuantity) {
    appendPicked(QStringLiteral("SET"), QStringLiteral("E1"));
    TDlgBaugruppe dlg(*dm->dataSource(&b()));
    dlg.show();
    EXPECT_EQ(dlg.helpCode(), 91800);
    // Label and quantity are both missing here, yet only the label error is expected, because the
    // label is checked first and ends the save.
    dialogs.expect(MessageKind::Error, QStringLiteral("Feld Beschriftung muss einen Wert haben!"));
    EXPECT_FALSE(dlg.Speichern());
    QTest::keyClicks(dlg.EditBeschriftung, QStringLiteral("Schraube"));
    // "No" means going back to enter the quantity, so the dialog stays open and the element
    // remains an unsaved insert.
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Sie haben keine Menge eingetragen!"),
                   DialogResult::No);
    press(dlg, Qt::Key_F2);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(b().state(), vx::db::State::Insert);
    // Indexes count from 0, so these are boxes 2 and 8 with the bits 0x02 and 0x80.
    dlg.CheckBoxDruck[1]->setChecked(false);
    dlg.CheckBoxDruck[7]->setChecked(false);
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Sie haben keine Menge eingetragen!"),
                   DialogResult::Yes);
    dlg.ButtonSpeichern->click();
    dialogs.verifyAllUsed();
    EXPECT_EQ(dlg.result(), 1);
    EXPECT_EQ(b().state(), vx::db::State::Browse);
    // 255 - 2 - 128 = 125.
    EXPECT_EQ(ef("Druck").asInteger(), 255 & ~0x02 & ~0x80);
    EXPECT_TRUE(ef("Menge").isNull());
    EXPECT_EQ(ef("ArtikelIDa").asString(), u"SET");
}

TEST_F(SetWindowsTest, AbandoningTypedTextAsksAndNoThrowsTheElementAway) {
    appendPicked(QStringLiteral("SET"), QStringLiteral("E1"));
    ef("Beschriftung").setValue(QStringLiteral("Schraube"));
    TDlgBaugruppe dlg(*dm->dataSource(&b()));
    dlg.show();
    dlg.activateWindow();
    dlg.MemoBezeichnung->setFocus();
    QTest::keyClicks(dlg.MemoBezeichnung, QStringLiteral("verzinkt"));
    // Cancel keeps the dialog, the typed text and the pending element, so the second click on the
    // button asks again.
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Neus Element speicher?"),
                   DialogResult::Cancel);
    dlg.ButtonAbbrechen->click();
    EXPECT_TRUE(dlg.isVisible());
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Neus Element speicher?"),
                   DialogResult::No);
    dlg.ButtonAbbrechen->click();
    dialogs.verifyAllUsed();
    EXPECT_EQ(dlg.result(), 3);
    EXPECT_EQ(b().state(), vx::db::State::Browse);
    // The append was cancelled before any post, so the set has no rows.
    EXPECT_EQ(rowsOf(b(), "ArtikelIDa", QStringLiteral("SET")), 0);
}

// Follows one element through the list: browsing, a refused move, clearing its boxes, a new
// quantity, and the weight after closing. The set would weigh 3 x 2.0 = 6.0 at first; with
// quantity 4 the result is 4 x 2.0 = 8.0.
TEST_F(SetWindowsTest, TheListStoresItsPrintBoxesAndRecomputesTheWeightOnClose) {
    saveArticle(QStringLiteral("E1"), {{"Gewicht", 2.0}});
    saveArticle(QStringLiteral("SET"), {{"ArtikelTyp", 5}});
    addElement(QStringLiteral("SET"), QStringLiteral("E1"), 3.0);
    sets->ElementeZuArtikelIDa = QStringLiteral("SET");
    // The form does not choose its rows itself, so index and range are set by hand, as
    // BaugruppenBearbeiten() does.
    b().setIndexName(QStringLiteral("ArtikelIdx"));
    b().setRange({QStringLiteral("SET")}, {QStringLiteral("SET")});
    b().first();
    TFormBaugruppen form(*sets);
    form.show();
    EXPECT_EQ(form.helpCode(), 20500);
    EXPECT_FALSE(form.takeAction()->isVisible());
    EXPECT_FALSE(sets->ElementeGeaendert);
    EXPECT_TRUE(form.CheckBoxDruck[0]->isChecked());
    EXPECT_TRUE(form.EditUnterArtikelIDa->isReadOnly());
    EXPECT_FALSE(form.CheckBoxMehrfach->isEnabled());
    EXPECT_FALSE(form.ButtonAlle->isEnabled());
    // Outside editing a click on a box is undone.
    form.CheckBoxDruck[2]->click();
    EXPECT_TRUE(form.CheckBoxDruck[2]->isChecked());

    b().edit();
    EXPECT_TRUE(form.ButtonKeiner->isEnabled());
    // Moving is refused while the element is being edited; the edit itself continues.
    dialogs.expect(MessageKind::Error, QStringLiteral("Speichern Sie zuerst das Element!"));
    form.ButtonUp->click();
    // This clears only the boxes. Druck becomes 0 in the post, when the rules ask the visible list
    // for its bits.
    form.ButtonKeiner->click();
    ef("Menge").setValue(4.0);
    b().post();
    EXPECT_EQ(ef("Druck").asInteger(), 0);
    EXPECT_TRUE(sets->ElementeGeaendert);

    // A new element inserted in the list is a search code, whose number can be typed.
    b().append();
    // The rules see through the `shown` hook that the list is visible and therefore create a
    // search code.
    EXPECT_TRUE(ef("SuchCode").asBoolean());
    EXPECT_FALSE(form.EditUnterArtikelIDa->isReadOnly());
    EXPECT_TRUE(form.CheckBoxMehrfach->isEnabled());
    b().cancel();

    // Closing triggers the recalculation, so the weight can be checked only after this.
    form.close();
    dialogs.verifyAllUsed();
    EXPECT_DOUBLE_EQ(articleValue(QStringLiteral("SET"), "Gewicht").toDouble(), 8.0);
}

TEST_F(SetWindowsTest, EscapeWhileEditingAsksAndKeepsTheListOpen) {
    addElement(QStringLiteral("SET"), QStringLiteral("E1"), 1.0);
    b().first();
    TFormBaugruppen form(*sets);
    form.show();
    b().edit();
    ef("Menge").setValue(2.0);
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Änderung speichern?"),
                   DialogResult::Cancel);
    press(form, Qt::Key_Escape);
    dialogs.verifyAllUsed();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(b().state(), vx::db::State::Edit);
    // With the edit cancelled there is nothing left to ask about, and the same key now closes the
    // list without a question.
    b().cancel();
    press(form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

}  // namespace

namespace {

// The edit colour is global to the program. Resetting it in the destructor also works when a check
// fails, so later tests do not inherit the red.
class ElementColourTest : public vx::test::SetFixture {
protected:
    ~ElementColourTest() override { vx::ui::setEditModeColor({}); }
};

TEST_F(ElementColourTest, TheDialogShowsItsFieldsInTheEditColour) {
    const QColor red(200, 0, 0);
    vx::ui::setEditModeColor(red);
    sets->ElementeZuArtikelIDa = QStringLiteral("SET");
    // The element must be in Insert before the dialog is shown, because the dialog chooses its
    // colours from the table state at that moment.
    elemente().append();
    TDlgBaugruppe dlg(*dm->dataSource(&elemente()));
    dlg.show();
    EXPECT_EQ(dlg.EditBeschriftung->palette().color(QPalette::Text), red);
    EXPECT_EQ(dlg.MemoBezeichnung->palette().color(QPalette::Text), red);
    dlg.hide();
    elemente().cancel();
}

}  // namespace
