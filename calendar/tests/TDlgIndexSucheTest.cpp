/*
 * Drives the index search dialog directly, without the search functions around it: typing, keys,
 * mouse and the results it leaves in its public fields. The fixture gives the word and phone
 * indexes a calculated name and the search text order, and takes both off again at the end. A test
 * hands the dialog a table and a mode through show(), acts on it, then reads the results or the
 * row the table stands on. Since closing drops the table, each new showing has to go through
 * show() again.
 */
#include "calendar/forms/CalendarRegistration.h"
#include "calendar/forms/TDlgIndexSuche.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/HelpCode.h"
#include "testsupport/Typing.h"
#include "testsupport/client/ClientFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using vx::db::Table;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// The client's word index and the phone index with a few rows, each with a calculated name,
// and a dialog shown on one of them.
class IndexSearchDialog : public vx::test::ClientFixture {
protected:
    IndexSearchDialog() : ClientFixture(vx::test::ClientStage::LoggedIn, "TelefonIndex=1") {
        int lfd = 0;
        // The words are entered out of order and in mixed case. In search text order they read Öl,
        // Rose, rouge, Route, Sand, with the IDs 5, 1, 2, 3, 4; the expectations below rest on
        // that order.
        for (const auto& [word, id] :
             {std::pair{"Sand", 4}, {"Rose", 1}, {"rouge", 2}, {"Route", 3}, {"Öl", 5}})
            vx::test::addPlain(words(), {{"ID", id}, {"LfdNr", ++lfd}, {"Suchtext", word}});
        for (Table* t : {&words(), &phones()}) {
            // The field is added where the table lacks it, so a calculated name that is already
            // there is used as it is.
            if (!t->findField(QStringLiteral("Bezeichnung")))
                t->addCalculatedField(QStringLiteral("Bezeichnung"), vx::db::FieldType::String, 60);
            t->onCalcFields.add(QStringLiteral("test"), vx::db::RulePhase::Check, [](Table& r) {
                r.fieldByName(QStringLiteral("Bezeichnung"))
                    .setValue(QString(QStringLiteral("Nr. ") +
                                      r.fieldByName(QStringLiteral("ID")).asString()));
            });
            t->setIndexName(QStringLiteral("SuchtextIdx"));
        }
    }
    // The tables belong to the data module, so the rule and the order set by the constructor are
    // undone by hand.
    ~IndexSearchDialog() override {
        for (Table* t : {&words(), &phones()}) {
            t->onCalcFields.remove(QStringLiteral("test"));
            t->setIndexName({});
        }
    }

    Table& words() { return *dm->TAdressenIndex; }
    Table& phones() { return *dm->TTelefonIndex; }
    QString current(Table& t) { return t.fieldByName(QStringLiteral("Suchtext")).asString(); }

    void show(Table& table, int mode, const QString& text = {}) {
        dlg.IndexMode = mode;
        // Mode, table and text are set before the dialog is shown, because showing already acts on
        // them: it clears the results and selects the text or goes to the first row.
        dlg.setIndexTable(&table);
        dlg.EditSuchtext->setText(text);
        dlg.show();
        dlg.activateWindow();
        // Focus and key presses need an active window. A failed ASSERT leaves this helper but not
        // the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    }
    // Running number and type are the same for all rows, so callers must tell their rows apart by
    // table, client, ID or digits.
    void phone(int tableNr, int mandantId, int id, const char* digits) {
        vx::test::addPlain(phones(), {{"TableNr", tableNr},
                                      {"MandantID", mandantId},
                                      {"ID", id},
                                      {"LfdNr", 1},
                                      {"Typ", 1},
                                      {"Suchtext", digits}});
    }

    TDlgIndexSuche dlg;
};

TEST_F(IndexSearchDialog, TypingGoesToTheNearestWordInAnyCase) {
    struct Case {
        const char* typed;
        const char* row;
    };
    // Without a match the cursor goes to the next word in order: "rox" comes after Route and lands
    // on Sand, "p" lands on Rose. An empty text goes to the first row, Öl.
    const Case cases[] = {
        {"rou", "rouge"}, {"ROUT", "Route"}, {"rox", "Sand"}, {"r", "Rose"},
        {"", "Öl"},       {"sa", "Sand"},    {"a", "Öl"},     {"p", "Rose"},
    };
    show(words(), TDlgIndexSuche::Adressen, QStringLiteral("x"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dlg.EditSuchtext->clear();
        vx::test::type(dlg.EditSuchtext, QString::fromUtf8(c.typed));
        EXPECT_EQ(current(words()), QString::fromUtf8(c.row));
    }
}

TEST_F(IndexSearchDialog, ShowingSelectsTheTextOrGoesToTheFirstRow) {
    // Starting on the last row, Sand, makes sure that showing itself moves the cursor to Öl.
    words().last();
    show(words(), TDlgIndexSuche::Adressen);
    EXPECT_EQ(current(words()), QStringLiteral("Öl"));
    EXPECT_EQ(dlg.focusWidget(), dlg.EditSuchtext);
    EXPECT_EQ(vx::ui::currentHelpCode(), 86000);
    // The name column takes what the first two leave.
    vx::ui::DbGrid* grid = dlg.DBGrid;
    EXPECT_EQ(grid->columnWidth(2),
              grid->width() - grid->columnWidth(0) - grid->columnWidth(1) - 24);
    dlg.hide();

    show(words(), TDlgIndexSuche::Adressen, QStringLiteral("rou"));
    EXPECT_EQ(dlg.EditSuchtext->selectedText(), QStringLiteral("rou"));
    // The selected "rou" is replaced by the typing; without the selection the text would become
    // "rousa".
    vx::test::type(dlg.EditSuchtext, QStringLiteral("sa"));
    EXPECT_EQ(dlg.EditSuchtext->text(), QStringLiteral("sa"));
    EXPECT_EQ(current(words()), QStringLiteral("Sand"));
}

TEST_F(IndexSearchDialog, EnterTakesTheAddressAndEscapeTakesNothing) {
    show(words(), TDlgIndexSuche::Adressen);
    vx::test::type(dlg.EditSuchtext, QStringLiteral("rout"));
    vx::test::pressInWindow(&dlg, Qt::Key_Return);
    EXPECT_EQ(dlg.modalResult(), DialogResult::Ok);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.IndexResultID, 3);
    EXPECT_EQ(dlg.indexTable(), nullptr);  // closing lets the index go

    // A new show clears the results; Escape leaves them cleared.
    show(words(), TDlgIndexSuche::Adressen, QStringLiteral("rose"));
    // The 3 taken by the first showing must be gone as soon as the dialog is shown again, not just
    // after a key.
    EXPECT_EQ(dlg.IndexResultID, 0);
    // "rose" stands on a row with ID 1, so the 0 below is due to Escape and not to a missing row.
    vx::test::pressInWindow(&dlg, Qt::Key_Escape);
    EXPECT_EQ(dlg.modalResult(), DialogResult::Cancel);
    EXPECT_EQ(dlg.IndexResultID, 0);
    EXPECT_TRUE(dlg.IndexResultIDa.isEmpty());
}

TEST_F(IndexSearchDialog, TheButtonAndF2TakeButShiftedF2DoesNot) {
    show(words(), TDlgIndexSuche::Adressen, QStringLiteral("sand"));
    // Shift+F2 must leave the dialog open; otherwise the plain F2 after it would have nothing to
    // take.
    vx::test::pressInWindow(&dlg, Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_TRUE(dlg.isVisible());
    vx::test::pressInWindow(&dlg, Qt::Key_F2);
    EXPECT_EQ(dlg.IndexResultID, 4);
    EXPECT_FALSE(dlg.isVisible());

    show(words(), TDlgIndexSuche::Adressen, QStringLiteral("öl"));
    dlg.ButtonOK->click();
    EXPECT_EQ(dlg.IndexResultID, 5);
    EXPECT_EQ(dlg.modalResult(), DialogResult::Ok);
}

TEST_F(IndexSearchDialog, ADoubleClickTakesTheRowClicked) {
    show(words(), TDlgIndexSuche::Adressen);
    vx::ui::DbGrid* grid = dlg.DBGrid;
    // Row 2 counts from zero, so this is the third row. visualRect gives viewport coordinates,
    // which is why the clicks go to the viewport and not to the grid.
    const QPoint third = grid->visualRect(grid->model()->index(2, 0)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, third);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, third);
    EXPECT_EQ(dlg.modalResult(), DialogResult::Ok);
    // Showing put the cursor on Öl, ID 5, so a 2 means that the row under the mouse was taken.
    EXPECT_EQ(dlg.IndexResultID, 2);  // Öl, Rose, rouge
}

TEST_F(IndexSearchDialog, AnEmptyIndexTakesNothingAndStaysOpen) {
    phones().first();
    ASSERT_TRUE(phones().isEmpty());
    show(phones(), TDlgIndexSuche::Telefon);
    // With no row to take, Enter must neither close the dialog nor set a result.
    vx::test::pressInWindow(&dlg, Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.IndexResultID, 0);
}

TEST_F(IndexSearchDialog, PhoneModeTakesOnlyTheAddressClientOrEmployees) {
    // Adding 7 to the client in use gives a client that is certainly another one, whatever the
    // fixture's own number is.
    const int own = dm->Mandant.AdressMandantID;
    phone(1, own + 7, 12, "0891");   // employee, whatever the client
    phone(10, own, 1000, "0892");    // address of the client in use
    phone(11, own + 7, 55, "0893");  // contact person of another client
    phone(12, 0, 56, "0894");        // additional address without a client
    struct Case {
        const char* typed;
        bool taken;
        int tableNr;
        int id;
        int mandant;  // of the message
    };
    const Case cases[] = {
        {"0891", true, 1, 12, 0},
        {"0892", true, 10, 1000, 0},
        {"0893", false, 0, 0, own + 7},
        {"0894", own == 0, 12, 56, 0},  // message for client 0 unless it is in use
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        show(phones(), TDlgIndexSuche::Telefon);
        vx::test::type(dlg.EditSuchtext, QString::fromLatin1(c.typed));
        // The message appears during the key press, so it has to be expected beforehand.
        if (!c.taken)
            dialogs.expect(MessageKind::Error,
                           QStringLiteral("Wechseln Sie zur Anzeige zu Mandant ") +
                               QString::number(c.mandant) + u'!');
        vx::test::pressInWindow(&dlg, Qt::Key_Return);
        EXPECT_EQ(dlg.isVisible(), !c.taken);
        EXPECT_EQ(dlg.IndexResultID, c.taken ? c.id : 0);
        EXPECT_EQ(dlg.IndexResultTableNr, c.taken ? c.tableNr : 0);
        dialogs.verifyAllUsed();
        // A refused row leaves the dialog open, so it is hidden here before the next case shows it
        // again.
        dlg.hide();
    }
}

TEST_F(IndexSearchDialog, ArrowsInTheEditMoveTheIndexAndFocusTheGrid) {
    struct Case {
        Qt::Key key;
        const char* row;
    };
    // From rouge the neighbours are Rose and Route. The page keys also move one row here: PageDown
    // stops at Route and does not reach Sand.
    const Case cases[] = {{Qt::Key_Down, "Route"},
                          {Qt::Key_PageDown, "Route"},
                          {Qt::Key_Up, "Rose"},
                          {Qt::Key_PageUp, "Rose"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        show(words(), TDlgIndexSuche::Adressen, QStringLiteral("rouge"));
        EXPECT_EQ(current(words()), QStringLiteral("rouge"));
        vx::test::pressInWindow(&dlg, c.key);
        EXPECT_EQ(current(words()), QString::fromLatin1(c.row));
        EXPECT_EQ(dlg.focusWidget(), dlg.DBGrid);
        dlg.hide();
        // QLineEdit reports no change when setText repeats the same text; clearing it makes
        // "rouge" a change again in the next pass, which starts from the row the arrow key left.
        dlg.EditSuchtext->clear();
    }
}

TEST_F(IndexSearchDialog, TypingInTheGridStartsANewSearch) {
    show(words(), TDlgIndexSuche::Adressen, QStringLiteral("sand"));
    dlg.DBGrid->setFocus();
    vx::test::type(dlg.DBGrid, QStringLiteral("ö"));
    EXPECT_EQ(dlg.focusWidget(), dlg.EditSuchtext);
    EXPECT_EQ(dlg.EditSuchtext->text(), QStringLiteral("ö"));
    // The new letter replaces "sand", and the caret stands behind it, so the "l" typed next is
    // appended and gives "öl".
    EXPECT_EQ(dlg.EditSuchtext->cursorPosition(), 1);
    EXPECT_EQ(current(words()), QStringLiteral("Öl"));
    vx::test::type(dlg.EditSuchtext, QStringLiteral("l"));
    EXPECT_EQ(dlg.EditSuchtext->text(), QStringLiteral("öl"));
}

TEST_F(IndexSearchDialog, ArticleAndInventoryModesTakeTheTextKey) {
    // A keyword index keyed by a text number (articles) and by text and number (inventory).
    vx::db::TableDef def;
    def.name = QStringLiteral("TestIndex");
    def.fields = {{"IDa", vx::db::FieldType::String, 16},
                  {"ID", vx::db::FieldType::Integer},
                  {"Suchtext", vx::db::FieldType::String, 20}};
    // The text alone may repeat, so the ID completes the key.
    def.primaryKey = {QStringLiteral("Suchtext"), QStringLiteral("ID")};
    vx::db::IndexDef byText;
    byText.name = QStringLiteral("SuchtextIdx");
    byText.fields = {QStringLiteral("Suchtext")};
    def.indexes = {byText};
    dm->database()->createTable(words().folder(), def);
    // This table lives in the test body and is destroyed before the dialog, which is a member of
    // the fixture.
    Table index(*dm->database());
    index.setFolder(words().folder());
    index.setTableName(def.name);
    index.open();
    vx::test::addPlain(index, {{"IDa", "A-100"}, {"ID", 7}, {"Suchtext", "Schraube"}});
    vx::test::addPlain(index, {{"ID", 8}, {"Suchtext", "Mutter"}});  // no text key
    index.addCalculatedField(QStringLiteral("Bezeichnung"), vx::db::FieldType::String, 20);
    index.setIndexName(QStringLiteral("SuchtextIdx"));
    struct Case {
        int mode;
        const char* typed;
        bool taken;
        const char* ida;
        int id;
    };
    // The row "Schraube" carries A-100 and 7: article mode takes the text key and leaves the ID at
    // 0, inventory mode takes both. "Mutter" has the ID 8 but no text key, so both modes refuse it
    // and stay open.
    const Case cases[] = {
        {TDlgIndexSuche::Artikel, "schr", true, "A-100", 0},
        {TDlgIndexSuche::Inventar, "schr", true, "A-100", 7},
        {TDlgIndexSuche::Artikel, "mu", false, "", 0},
        {TDlgIndexSuche::Inventar, "mu", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.typed);
        show(index, c.mode);
        vx::test::type(dlg.EditSuchtext, QString::fromLatin1(c.typed));
        vx::test::pressInWindow(&dlg, Qt::Key_Return);
        EXPECT_EQ(dlg.isVisible(), !c.taken);
        EXPECT_EQ(dlg.IndexResultIDa, QString::fromLatin1(c.ida));
        EXPECT_EQ(dlg.IndexResultID, c.id);
        dlg.hide();
        dlg.EditSuchtext->clear();
    }
    // The dialog must not keep a pointer to the local table once that goes out of scope.
    dlg.setIndexTable(nullptr);
}

TEST(IndexSearchCharacters, DigitsLettersAndWesternLettersRestartTheSearch) {
    struct Case {
        char16_t c;
        bool search;
    };
    // The cases sit on the edges of the accepted ranges: @ is the character just before A, ¿
    // (U+00BF) the one before À (U+00C0), and Ā (U+0100) the one after ÿ (U+00FF).
    const Case cases[] = {{u'0', true},  {u'9', true},  {u'A', true},  {u'z', true},  {u'ä', true},
                          {u'ß', true},  {u'À', true},  {u'ÿ', true},  {u' ', false}, {u'-', false},
                          {u'@', false}, {u'¿', false}, {u'€', false}, {u'Ā', false}};
    // The code point is printed when a check fails, as these characters may not be readable in the
    // test output.
    for (const Case& c : cases)
        EXPECT_EQ(TDlgIndexSuche::isSearchCharacter(QChar(c.c)), c.search) << int(c.c);
}

TEST(IndexSearchRegistration, TheDialogIsOneInstanceInTheCatalogue) {
    vx::ui::Catalogue catalogue;
    vx::calendar::registerCalendar(catalogue);
    const vx::ui::WindowEntry* entry = catalogue.window(QStringLiteral("TDlgIndexSuche"));
    ASSERT_NE(entry, nullptr);
    // Two calls have to give the same address, as the searches and their callers share the
    // dialog's state.
    EXPECT_EQ(&DlgIndexSuche(), &DlgIndexSuche());
    EXPECT_EQ(DlgIndexSuche().objectName(), QStringLiteral("TDlgIndexSuche"));
    EXPECT_EQ(DlgIndexSuche().windowTitle(), QStringLiteral(" Index-Suche"));
    // Equal minimum and maximum mean that the width of the dialog is fixed.
    EXPECT_EQ(DlgIndexSuche().minimumWidth(), DlgIndexSuche().maximumWidth());
}

}  // namespace
