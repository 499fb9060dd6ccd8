/*
 * Tests the text memo of a position together with the list beside it, where each memo line has one
 * entry. An entry is empty or carries a block name and a bit mask of print classes, and it heads
 * the lines down to the next filled entry. The fixture writes such a text with codec, opens the
 * editor on the first position and calls LoadPositionTextLines. Tests type into the memo, compare
 * PositionTextEintraege with the expected entries, and after a post or a move to another record
 * split the stored description again.
 */
#include "articles/TDatenModulSorvanta.h"
#include "articles/forms/BlockTextMemo.h"
#include "document_editor/PositionsText.h"
#include "document_editor/forms/TFormBeleg.h"
#include "document_editor/forms/tests/Gequetscht.h"
#include "documents/tests/BelegFixture.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/PageControl.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QListWidget>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

namespace {

using vx::beleg::PositionsText;

// Builds an entry from a class mask and a block name. Class n is bit n-1, so class 1 is 1, class 3
// is 4 and class 5 is 16.
QString eintrag(int klassen, const char* name) {
    return PositionsText::eintrag(klassen, QString::fromUtf8(name));
}

// An invoice (print class 5) of the screen-printing edition with two production positions;
// the first has a heading "Kopf" (class 1) and a block "Druck" (class 3) of two lines each.
class TFormBelegPositionsTextTest : public vx::test::BelegFixture {
protected:
    TFormBelegPositionsTextTest() : codec(*dm) {
        // Set before the editor is built, so that the window finds these switches when it starts.
        setSystemSwitches("Modus=4\nLeistungen=0\nBlockText=1");
        beleg();
        // The two lists run in parallel: "Kopf" belongs to "Titel" and "Druck" to "Siebdruck",
        // while the lines "Zeile a" and "Zeile b" have empty entries.
        const QStringList eintraege{eintrag(1, "Kopf"), {}, eintrag(4, "Druck"), {}};
        const QStringList zeilen{"Titel", "Zeile a", "Siebdruck", "Zeile b"};
        position(1, {{"ArtikelTyp", 4},
                     {"Menge", 1},
                     {"Bezeichnung", codec.JoinArtikelText(eintraege, zeilen)}});
        position(2, {{"ArtikelTyp", 4}, {"Menge", 1}, {"Bezeichnung", "Zweite"}});
        form = std::make_unique<TFormBeleg>(module);
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        EXPECT_TRUE(form->PageControl->setActivePage(TFormBeleg::TabSheetPositionen));
        positionen().first();
        form->LoadPositionTextLines();
        memo = form->findChild<BlockTextMemo*>(QStringLiteral("MemoText"));
        liste = form->findChild<QListWidget*>(QStringLiteral("ListBoxText"));
        EXPECT_TRUE(memo && liste);
        EXPECT_TRUE(memo->isVisible());
        memo->setFocus();
    }
    ~TFormBelegPositionsTextTest() override { form.reset(); }

    vx::db::Table& positionen() { return form->kontext().TBelegPositionen; }
    // Puts the cursor at the start of a line counted from 0, or at its end when ende is true.
    void caret(int zeile, bool ende = false) {
        QTextCursor c(memo->document()->findBlockByNumber(zeile));
        if (ende)
            c.movePosition(QTextCursor::EndOfBlock);
        memo->setTextCursor(c);
    }
    // The stored entries of a position.
    QStringList gespeichert(int id) {
        QStringList r, l;
        codec.SplitArtikelText(pos(id, "Bezeichnung").toString(), r, l);
        return r;
    }
    // Bold marks an entry whose classes include the document's own.
    bool fett(int zeile) { return liste->item(zeile)->font().bold(); }

    vx::articles::TDatenModulSorvanta codec;
    std::unique_ptr<TFormBeleg> form;
    // The memo and the list belong to the window; these pointers are not valid after form.reset().
    BlockTextMemo* memo = nullptr;
    QListWidget* liste = nullptr;
};

TEST_F(TFormBelegPositionsTextTest, TheListShowsOneEntryPerLineWithTheBlockNames) {
    ASSERT_EQ(liste->count(), 4);
    EXPECT_EQ(liste->item(0)->text(), QStringLiteral("Kopf"));
    EXPECT_TRUE(liste->item(1)->text().isEmpty());
    EXPECT_EQ(liste->item(2)->text(), QStringLiteral("Druck"));
    // The masks 1 and 4 both lack bit 16, the class of an invoice.
    EXPECT_FALSE(fett(0)) << "neither section prints on an invoice yet";
    EXPECT_FALSE(fett(2));
}

TEST_F(TFormBelegPositionsTextTest, ThePanelWithItsClassBoxesIsNotSqueezed) {
    ASSERT_TRUE(form->findChild<QCheckBox*>(QStringLiteral("CheckBox7"))->isVisible());
    // The result is a list of control names, so a failure prints which ones are squeezed.
    EXPECT_EQ(vx::test::gequetscht(*form->PageControl->widget(TFormBeleg::TabSheetPositionen)),
              QStringList{});
    EXPECT_GE(memo->height(), memo->minimumHeight());
}

TEST_F(TFormBelegPositionsTextTest, BackspaceJoiningAHeadingLineIsUndone) {
    const QString vorher = memo->toPlainText();
    caret(2);
    QTest::keyClick(memo, Qt::Key_Backspace);
    EXPECT_EQ(memo->toPlainText(), vorher);
    EXPECT_EQ(memo->textCursor().blockNumber(), 2);
    EXPECT_EQ(form->PositionTextEintraege(),
              (QStringList{eintrag(1, "Kopf"), {}, eintrag(4, "Druck"), {}}));

    caret(3);
    QTest::keyClick(memo, Qt::Key_Backspace);
    EXPECT_EQ(memo->blockCount(), 3) << "a plain line joins";
    EXPECT_EQ(form->PositionTextEintraege(),
              (QStringList{eintrag(1, "Kopf"), {}, eintrag(4, "Druck")}));
    positionen().post();
    EXPECT_EQ(pos(1, "Bezeichnung").toString(),
              codec.JoinArtikelText(form->PositionTextEintraege(),
                                    {"Titel", "Zeile a", "SiebdruckZeile b"}));
}

TEST_F(TFormBelegPositionsTextTest, F3AddsTheDocumentsClassAndTheEntryShowsBold) {
    // The cursor is in "Zeile b", whose section is headed by the entry at index 2. F3 changes that
    // entry from 4 to 4 | 16 = 20.
    caret(3);
    QTest::keyClick(memo, Qt::Key_F3);
    EXPECT_EQ(form->PositionTextEintraege().at(2), eintrag(4 | 16, "Druck"));
    EXPECT_TRUE(fett(2));
    EXPECT_FALSE(fett(0)) << "only the caret's section";
    EXPECT_TRUE(form->findChild<QCheckBox*>(QStringLiteral("CheckBox5"))->isChecked());
    positionen().post();
    // Checks the stored text as well, since the entry in the window alone would not prove the
    // save.
    EXPECT_EQ(gespeichert(1).at(2), eintrag(4 | 16, "Druck"));

    caret(3);  // the save loaded the stored text again
    QTest::keyClick(memo, Qt::Key_F3);
    EXPECT_FALSE(fett(2)) << "a second F3 takes the class away";
}

// The classes live in the window until the record is saved: a move that finds no field changed
// would drop the edit with them.
TEST_F(TFormBelegPositionsTextTest, AnotherPositionFirstStoresTheChangedClasses) {
    caret(1);
    auto* druck = form->findChild<QToolButton*>(QStringLiteral("ButtonDruck"));
    ASSERT_TRUE(druck->isEnabled());
    druck->click();
    ASSERT_TRUE(druck->isChecked());
    // Adds class 2 to the heading's mask: 1 | 2 = 3.
    form->findChild<QCheckBox*>(QStringLiteral("CheckBox2"))->setChecked(true);
    // No post is called here; the move itself has to write the first position before the next one
    // loads.
    positionen().next();
    EXPECT_EQ(gespeichert(1).at(0), eintrag(1 | 2, "Kopf"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Zweite")) << "the next position's text";
}

TEST_F(TFormBelegPositionsTextTest, AnotherPositionFirstStoresTheTypedText) {
    // The typed mark lands at the end of "Zeile a". The check on entry 2 shows that typing did not
    // disturb the classes.
    caret(1, true);
    QTest::keyClicks(memo, QStringLiteral("!"));
    positionen().next();
    QStringList eintraege, zeilen;
    codec.SplitArtikelText(pos(1, "Bezeichnung").toString(), eintraege, zeilen);
    EXPECT_EQ(zeilen.value(1), QStringLiteral("Zeile a!"));
    EXPECT_EQ(eintraege.value(2), eintrag(4, "Druck"));
}

TEST_F(TFormBelegPositionsTextTest, ChangesOfSeveralLinesAtOnceAreRefused) {
    const QString vorher = memo->toPlainText();
    // Two lines on the clipboard would add a memo line without a matching entry. Both paste
    // shortcuts are tried, Ctrl+V and Shift+Insert.
    QApplication::clipboard()->setText(QStringLiteral("eins\nzwei"));
    caret(1, true);
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo->toPlainText(), vorher) << "a two-line paste";
    QTest::keyClick(memo, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(memo->toPlainText(), vorher);

    QTextCursor c(memo->document()->findBlockByNumber(1));
    c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    memo->setTextCursor(c);
    // Three ways to remove the selected lines run one after another. Each must leave the text
    // alone, or the comparison below fails.
    QTest::keyClicks(memo, QStringLiteral("x"));
    QTest::keyClick(memo, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Delete);
    EXPECT_EQ(memo->toPlainText(), vorher) << "typing over, cutting or deleting two lines";
    EXPECT_EQ(form->PositionTextEintraege().size(), 4);

    caret(1, true);
    // One new line is allowed because one empty entry can go in with it. It lands at index 2, and
    // "Druck" moves on to index 3 with its own line.
    QTest::keyClick(memo, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(memo->blockCount(), 5) << "Ctrl+Enter adds one line";
    EXPECT_EQ(form->PositionTextEintraege(),
              (QStringList{eintrag(1, "Kopf"), {}, {}, eintrag(4, "Druck"), {}}));
}

// The run edits' and the memo's handlers live in a part of the window that is gone before its
// controls are: the focus leaving them while they are deleted must not reach it.
TEST_F(TFormBelegPositionsTextTest, ClosingWithTheFocusInARunEditReachesNoHandler) {
    auto* auflage = form->findChild<QWidget*>(QStringLiteral("EditAuflage1"));
    ASSERT_TRUE(auflage);
    auflage->setFocus();
    // Gives the event loop time to deal with the focus change before the window is destroyed.
    QTest::qWait(20);
    form.reset();
    // There is no value to compare: the test passes when the destruction above ends without a
    // crash.
    SUCCEED();
}

}  // namespace
