/*
 * Drives the elements page of the article list through its buttons, grid and actions, with message
 * boxes answered by scripted expectations. The page has two modes: it lists the elements of a set
 * or production article, or the sets an ordinary article belongs to. Tests save articles, call
 * show(), make an article current with go(), bring the page to the front and then act. While a set
 * is being worked on, `sets->ElementeZuArtikelIDa` holds its ID, so several tests check that it is
 * empty afterwards. A dialog has to be expected before the click that raises it.
 */
#include "articles/list/forms/ElementePage.h"
#include "articles/list/forms/tests/ListPartsFixture.h"
#include "articles/sets/forms/TDlgBaugruppe.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

// page() and the helpers built on it read `parts`, which show() fills, so a test has to call
// show() first.
class ElementePageTest : public vx::test::ListPartsFixture {
protected:
    vx::db::Field& ef(const char* name) {
        return elemente().fieldByName(QString::fromLatin1(name));
    }
    vx::articles::ElementePage& page() { return *parts.elemente; }
    // The first column's field tells the mode: `UnterArtikelIDa` while elements are listed,
    // `ArtikelIDa` while the sets of an article are.
    QString firstColumn() { return page().DBGridBaugruppen->gridLayout().first().fieldName; }
    // Whether the element buttons show in set mode (the page's own visibility aside).
    bool buttonsShown() {
        // One hidden button is enough for false, so false does not prove that the whole row is
        // hidden; a test that needs this looks at single buttons.
        for (QPushButton* b :
             {page().ButtonBGNew, page().ButtonBGEdit, page().ButtonBGDel, page().ButtonBGCopy,
              page().ButtonBGInsert, page().ButtonBGCalc, page().ButtonBGUp, page().ButtonBGDown})
            if (b->isHidden())
                return false;
        return true;
    }
    void elementsPage() { form->PageControl->setCurrentIndex(TFormArtikel::TabSheetBaugruppen); }
};

TEST_F(ElementePageTest, TheModeFollowsTheArticleOnlyWhileTheElementsPageShows) {
    saveArticle(QStringLiteral("SET"), {{"ArtikelTyp", 5}});
    saveArticle(QStringLiteral("A1"), {{"ArtikelTyp", 1}});
    saveArticle(QStringLiteral("PROD"), {{"ArtikelTyp", 1}, {"Produktion", 1}});
    show();
    go("SET");
    elementsPage();
    EXPECT_EQ(firstColumn(), u"UnterArtikelIDa");
    EXPECT_TRUE(buttonsShown());
    EXPECT_TRUE(page().LabelElementVon->isHidden());

    form->PageControl->setCurrentIndex(TFormArtikel::TabSheetData);
    // With the data page in front the change of article must not rebuild the grid; the set layout
    // stays until the elements page is brought back.
    go("A1");
    EXPECT_EQ(firstColumn(), u"UnterArtikelIDa") << "another page waits";
    EXPECT_TRUE(buttonsShown());
    elementsPage();
    EXPECT_EQ(firstColumn(), u"ArtikelIDa");
    EXPECT_TRUE(page().ButtonBGNew->isHidden());
    EXPECT_TRUE(page().ButtonBGCopy->isHidden());
    EXPECT_FALSE(page().LabelElementVon->isHidden());
    EXPECT_FALSE(page().elementeDesSets());

    // PROD has the same type as A1 and differs in `Produktion` alone, so the flag is what brings
    // the elements back. The page is already in front and follows without a change of tab.
    go("PROD");
    EXPECT_EQ(firstColumn(), u"UnterArtikelIDa") << "a production article shows its elements";
    EXPECT_TRUE(buttonsShown());
}

TEST_F(ElementePageTest, PickingRefusesTheSetAndOtherSetsAndEndsOnTheSet) {
    saveArticle(QStringLiteral("A1"), {{"ArtikelTyp", 1}});
    saveArticle(QStringLiteral("SET"), {{"ArtikelTyp", 5}});
    saveArticle(QStringLiteral("SET2"), {{"ArtikelTyp", 5}});
    // A remembered ID from the start, so that the state of the insert button below depends on the
    // picking and not on an empty list. No element with this ID is created here.
    sets->GemerkteElemente = {7};
    show();
    elementsPage();

    go("A1");
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Dieser Artikel ist nicht vom Typ \"Set (Stückliste)\"\n"
                                  "und auch nicht als Produktions-Artikel markiert!"));
    // The click toggles the button before the page can refuse, so the refusal has to set it back
    // to unchecked.
    page().ButtonBGNew->click();
    dialogs.verifyAllUsed();
    EXPECT_FALSE(page().picking());
    EXPECT_FALSE(page().ButtonBGNew->isChecked());

    go("SET");
    page().ButtonBGNew->click();
    ASSERT_TRUE(page().picking());
    EXPECT_TRUE(page().ButtonBGNew->isChecked());
    EXPECT_EQ(sets->ElementeZuArtikelIDa, u"SET");
    EXPECT_FALSE(page().ButtonBGInsert->isEnabled()) << "einfügen waits for the picking to end";
    EXPECT_FALSE(page().ButtonBGCopy->isEnabled());
    EXPECT_FALSE(form->item(QStringLiteral("Funktion1"))->isVisible());
    EXPECT_FALSE(form->item(QStringLiteral("Funktion1"))->isEnabled()) << "no shortcut fires it";
    EXPECT_FALSE(form->item(QStringLiteral("Inventur1"))->isEnabled());
    EXPECT_EQ(form->DBGridArtikel->palette().color(QPalette::Base), QColor(192, 192, 192));
    EXPECT_TRUE(page().EditElementeZu->text().startsWith(u"SET - "));

    // SET is of type 5 itself, so its row also shows that the message about the own article comes
    // before the one about sets in general.
    const struct {
        const char* ida;
        const char* fehler;
    } refused[] = {{"SET", "Dies ist der Artikel, dessen Elemente Sie gerade bearbeiten!"},
                   {"SET2", "Set-Artikel können nicht als Elemente verwendet werden!"}};
    for (const auto& r : refused) {
        go(r.ida);
        dialogs.expect(MessageKind::Error, QString::fromUtf8(r.fehler));
        form->DBGridArtikelDblClick();
        dialogs.verifyAllUsed();
        EXPECT_EQ(elemente().state(), vx::db::State::Browse) << r.ida;
        EXPECT_EQ(elemente().recordCount(), 0) << r.ida;
        EXPECT_EQ(sets->ElementeZuArtikelIDa, u"SET") << "the set stays the target";
    }

    // The second click ends the picking. The loop last went to SET2, so finding SET here proves
    // the jump back.
    page().ButtonBGNew->click();
    EXPECT_FALSE(page().picking());
    EXPECT_EQ(f("IDa").asString(), u"SET") << "the set is current again";
    EXPECT_TRUE(sets->ElementeZuArtikelIDa.isEmpty());
    EXPECT_TRUE(page().ButtonBGInsert->isEnabled());
    EXPECT_TRUE(page().ButtonBGCopy->isEnabled());
    EXPECT_TRUE(form->item(QStringLiteral("Funktion1"))->isEnabled());
    EXPECT_NE(form->DBGridArtikel->palette().color(QPalette::Base), QColor(192, 192, 192));
}

TEST_F(ElementePageTest, ThirtyOfThirtyOneSelectedElementsAreRememberedInSelectionOrder) {
    saveArticle(QStringLiteral("SET"), {{"ArtikelTyp", 5}});
    // One element more than can be remembered. The numbers are padded, E01 to E31, so that text
    // order and number order agree.
    for (int i = 1; i <= 31; ++i)
        addElement(QStringLiteral("SET"), QStringLiteral("E%1").arg(i, 2, 10, QLatin1Char('0')), 1);
    show();
    go("SET");
    elementsPage();
    vx::ui::CursorModel* m = page().DBGridBaugruppen->cursorModel();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->rowCount(), 31);
    // Bottom up, one Ctrl+click after the other.
    QList<int> order;
    QItemSelectionModel* s = page().DBGridBaugruppen->selectionModel();
    page().DBGridBaugruppen->clearSelection();
    // Runs from row 30 down to row 0, against the row order, so a list sorted by row could not
    // pass for the order of clicks. `Select` adds each row to those already selected.
    for (int r = 30; r >= 0; --r) {
        s->select(m->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        order << m->value(r, QStringLiteral("ID")).toInt();
    }
    ASSERT_EQ(page().selectionOrder(), order);
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Es können nur max. 30 Elemente gemerkt werden!"));
    page().ButtonBGCopy->click();
    dialogs.verifyAllUsed();
    // Too many elements do not cancel the copy: the first thirty clicked, rows 30 to 1, are kept
    // and row 0, clicked last, is left out.
    EXPECT_EQ(sets->GemerkteElemente, order.mid(0, 30));
    EXPECT_TRUE(s->selectedRows().isEmpty());
    EXPECT_TRUE(page().ButtonBGInsert->isEnabled());
    EXPECT_EQ(page().ButtonBGInsert->toolTip(), u"30 Elemente gemerkt");

    // One element: its own wording.
    s->select(m->index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The earlier copy cleared the selection, so row 3 stands alone. The new copy replaces the
    // thirty remembered IDs and does not add to them.
    page().ButtonBGCopy->click();
    EXPECT_EQ(sets->GemerkteElemente, QList<int>{m->value(3, QStringLiteral("ID")).toInt()});
    EXPECT_EQ(page().ButtonBGInsert->toolTip(), u"Ein Element gemerkt");
}

TEST_F(ElementePageTest, InsertingRunsTheCopyJobIntoTheCurrentSetAndKeepsTheRememberedOnes) {
    saveArticle(QStringLiteral("SET"), {{"ArtikelTyp", 5}});
    saveArticle(QStringLiteral("NEU"), {{"ArtikelTyp", 5}});
    saveArticle(QStringLiteral("E1"), {{"ArtikelTyp", 1}});
    saveArticle(QStringLiteral("E2"), {{"ArtikelTyp", 1}});
    addElement(QStringLiteral("SET"), QStringLiteral("E1"), 2);
    addElement(QStringLiteral("SET"), QStringLiteral("E2"), 3);
    show();
    go("SET");
    elementsPage();
    vx::ui::CursorModel* m = page().DBGridBaugruppen->cursorModel();
    QItemSelectionModel* s = page().DBGridBaugruppen->selectionModel();
    page().DBGridBaugruppen->clearSelection();
    for (int r : {1, 0})
        s->select(m->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    page().ButtonBGCopy->click();
    ASSERT_EQ(sets->GemerkteElemente.size(), 2);
    // NEU starts without elements, so the two rows found later can only come from the insert.
    go("NEU");
    page().ButtonBGInsert->click();
    // After the job the target must be released and the grid enabled again; the remembered IDs
    // stay, so they can go into a further set.
    EXPECT_TRUE(sets->ElementeZuArtikelIDa.isEmpty());
    EXPECT_TRUE(page().DBGridBaugruppen->isEnabled());
    EXPECT_EQ(sets->GemerkteElemente.size(), 2);
    EXPECT_EQ(m->rowCount(), 2) << "the new set shows its copied elements";
    QStringList kopiert;
    for (int r = 0; r < m->rowCount(); ++r)
        kopiert << m->value(r, QStringLiteral("UnterArtikelIDa")).toString();
    kopiert.sort();
    EXPECT_EQ(kopiert, (QStringList{"E1", "E2"}));
}

TEST_F(ElementePageTest, AnElementGoesOnlyAfterBothQuestionsAndTheSetWeightFollows) {
    saveArticle(QStringLiteral("SET"), {{"ArtikelTyp", 5}});
    saveArticle(QStringLiteral("E1"), {{"ArtikelTyp", 1}, {"Gewicht", 2.0}});
    addElement(QStringLiteral("SET"), QStringLiteral("E1"), 3);
    show();
    go("SET");
    elementsPage();
    // The rows share one element, so their order counts: the first two must leave it for the last
    // to delete. The second question is put the other way round, so Yes keeps the element and No
    // deletes it.
    const struct {
        DialogResult erste;
        std::optional<DialogResult> zweite;  // "Nicht nochmal anders überlegt?", when asked
        int bleiben;
    } cases[] = {{DialogResult::No, std::nullopt, 1},
                 {DialogResult::Yes, DialogResult::Yes, 1},
                 {DialogResult::Yes, DialogResult::No, 0}};
    for (const auto& c : cases) {
        dialogs.expect(MessageKind::Confirmation,
                       QStringLiteral("Wollen Sie dieses Element wirklich löschen?"), c.erste);
        if (c.zweite)
            dialogs.expect(MessageKind::Warning, QStringLiteral("Nicht nochmal anders überlegt?"),
                           *c.zweite);
        page().ButtonBGDel->click();
        dialogs.verifyAllUsed();
        EXPECT_EQ(elemente().recordCount(), c.bleiben);
    }
    EXPECT_TRUE(articleValue(QStringLiteral("SET"), "Gewicht").isNull() ||
                articleValue(QStringLiteral("SET"), "Gewicht").toDouble() == 0)
        << "an empty set weighs nothing";
}

TEST_F(ElementePageTest, GoingToAnElementsArticleAndBackToTheSet) {
    saveArticle(QStringLiteral("E1"), {{"ArtikelTyp", 1}});
    saveArticle(QStringLiteral("SET"), {{"ArtikelTyp", 5}});
    addElement(QStringLiteral("SET"), QStringLiteral("E1"), 1);
    // S is a search code in place of an article, marked by the last argument; no article S is
    // saved.
    addElement(QStringLiteral("SET"), QStringLiteral("S"), 1, true);
    show();
    go("SET");
    elementsPage();
    ASSERT_TRUE(elemente().locate(QStringLiteral("UnterArtikelIDa"), {QStringLiteral("S")}));
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Dieses Element verweist auf keinen Artikel, sondern ermöglicht "
                                  "über einen Such-Code die schnelle Auswahl bei der Übernahme "
                                  "auf einen Beleg."));
    page().ZumArtikelwechseln1->trigger();
    dialogs.verifyAllUsed();
    EXPECT_EQ(f("IDa").asString(), u"SET");
    ASSERT_TRUE(elemente().locate(QStringLiteral("UnterArtikelIDa"), {QStringLiteral("E1")}));
    page().ZumArtikelwechseln1->trigger();
    EXPECT_EQ(f("IDa").asString(), u"E1");
    EXPECT_FALSE(page().elementeDesSets()) << "the element shows the sets it belongs to";
    dialogs.expect(MessageKind::Information, QStringLiteral("Anzahl Sets: 1"));
    page().WievieleBGArtikel->trigger();
    // On E1 the page lists sets, so the same action now leads the other way, from the element to
    // the set that holds it.
    page().ZumArtikelwechseln1->trigger();
    EXPECT_EQ(f("IDa").asString(), u"SET");
}

// The program's list goes at its end with the parts on it, some of them in use.
TEST_F(ElementePageTest, TheListGoesWithItsPartsWhilePicking) {
    saveArticle(QStringLiteral("SET"), {{"ArtikelTyp", 5}});
    show();
    go("SET");
    elementsPage();
    page().ButtonBGNew->click();
    ASSERT_TRUE(page().picking());
    // The form goes without detachArticleListParts(), unlike in the fixture's destructor, which
    // then finds no form to detach from. page() must not be called after this line.
    form.reset();
    EXPECT_TRUE(sets->ElementeZuArtikelIDa.isEmpty());
    EXPECT_TRUE(rules->elements().UnterArtikelGeladen) << "the element cursor follows again";
}

TEST_F(ElementePageTest, APickedArticleBecomesAnElementOfTheSetThroughTheDialog) {
    saveArticle(QStringLiteral("SET"), {{"ArtikelTyp", 5}});
    saveArticle(QStringLiteral("A1"), {{"ArtikelTyp", 2},
                                       {"Beschriftung", QStringLiteral("Schraube M6")},
                                       {"Multiplikator", 2.5}});
    show();
    go("SET");
    elementsPage();
    page().ButtonBGNew->click();
    ASSERT_TRUE(page().picking());
    go("A1");
    vx::test::ScriptedWindows windows;
    QString artikelText;
    windows.onModal(QStringLiteral("TDlgBaugruppe"), [&](vx::ui::Form& f) {
        auto& dlg = static_cast<TDlgBaugruppe&>(f);
        artikelText = dlg.EditArtikel->text();
        // The dialog edits the element cursor itself, so the amount is entered there and stored by
        // `Speichern`; a refused save closes the window with Cancel.
        ef("Menge").setValue(4);
        return dlg.Speichern() ? DialogResult::Ok : DialogResult::Cancel;
    });
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Bezeichnung für Änderung übernehmen?"), DialogResult::Yes);
    form->DBGridArtikelDblClick();
    dialogs.verifyAllUsed();
    EXPECT_EQ(windows.shown(), QStringList{"TDlgBaugruppe"});
    EXPECT_EQ(artikelText, page().EditElementeZu->text());
    ASSERT_EQ(elemente().recordCount(), 1);
    EXPECT_EQ(ef("ArtikelIDa").asString(), u"SET");
    EXPECT_EQ(ef("UnterArtikelIDa").asString(), u"A1");
    EXPECT_EQ(ef("ArtikelTyp").asInteger(), 2);
    EXPECT_EQ(ef("Beschriftung").asString(), u"Schraube M6");
    // The test sets no `Bezeichnung` for A1, so the value comes from the fixture's article; the
    // element gets it after the Yes above.
    EXPECT_EQ(ef("Bezeichnung").asString(), u"Schraube") << "the description was taken over";
    EXPECT_DOUBLE_EQ(ef("Multiplikator").asFloat(), 2.5);
    // Storing an element does not end the picking: the list stays on A1 until the button is
    // clicked again, which leads back to SET.
    EXPECT_EQ(f("IDa").asString(), u"A1") << "picking goes on from the list";
    page().ButtonBGNew->click();
    EXPECT_EQ(f("IDa").asString(), u"SET");
}

TEST_F(ElementePageTest, TheElementListOpensForTheCurrentSetUnderItsCaption) {
    saveArticle(QStringLiteral("SET"), {{"ArtikelTyp", 5}});
    show();
    go("SET");
    elementsPage();
    vx::test::ScriptedWindows windows;
    // Both values are taken inside the handler, while the window is open; the target set is gone
    // by the time the click returns.
    QString caption, zielSet;
    windows.onModal(QStringLiteral("TFormBaugruppen"), [&](vx::ui::Form& f) {
        caption = f.windowTitle();
        zielSet = sets->ElementeZuArtikelIDa;
        return DialogResult::Cancel;
    });
    page().ButtonBGEdit->click();
    EXPECT_EQ(caption, u"Elemente zu SET - Schraube");
    EXPECT_EQ(zielSet, u"SET");
    EXPECT_TRUE(sets->ElementeZuArtikelIDa.isEmpty()) << "cleared afterwards";
}

}  // namespace
