/*
 * Triggers the article list's menu items and page buttons and checks what reaches the outside:
 * recorded callbacks, stub jobs, scripted message boxes and pickers. A test saves its articles,
 * shows the window with the callbacks it needs, queues the answers the boxes will get, then
 * triggers an action and compares the log. Answers have to be queued before the trigger, because
 * the boxes are answered while the handler is still running. Tests that hand the window references
 * to their own local objects take the window down themselves at the end. The colour rules for web
 * shop rows are checked once as a plain function and once through the grid.
 */
#include "articles/list/forms/ArticleListCommands.h"
#include "articles/list/forms/ArticlePrintItems.h"
#include "articles/list/forms/ElementePage.h"
#include "articles/list/forms/SprachenPage.h"
#include "articles/list/forms/SupplierRowButtons.h"
#include "articles/list/forms/tests/ListPartsFixture.h"
#include "articles/sets/SetJobs.h"
#include "articles/stocktaking/forms/TFormArtikelInventur.h"
#include "articles/suppliers/SupplierRules.h"
#include "core/jobs/ActionCodes.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/PeriodChoice.h"
#include "shell/lists/LanguageTexts.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>

using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

// Shared base of the list tests. The recording callbacks it hands out write to one log, so a test
// can compare both what was called and in which order.
class ArticleListCommandsTest : public vx::test::ListPartsFixture {
protected:
    ArticleListCommandsTest() = default;
    // Passes settings text such as "ArtikelLose=1" on to the base, for tests that need a switch
    // set before the window is built.
    explicit ArticleListCommandsTest(const QByteArray& switches) : ListPartsFixture(switches) {}
    // Printing whose label dialog records its calls; `vorhanden` the existing label forms.
    vx::articles::ArticlePrinting printing(QStringList vorhanden, bool sammelt = false) {
        vx::articles::ArticlePrinting p;
        // Returns true as a finished output would. The last number tells whether the article table
        // was filtered at the moment of the call, which can't be seen afterwards because the list
        // puts its filter back.
        p.liste = [this](const QString& purpose, int table) {
            calls << QStringLiteral("liste %1 %2 %3")
                         .arg(purpose)
                         .arg(table)
                         .arg(artikel().filtered() ? 1 : 0);
            return true;
        };
        p.etiketten = [this](const QString& purpose, int table, const QString& vorgabe) {
            calls << QStringLiteral("etiketten %1 %2 [%3]").arg(purpose).arg(table).arg(vorgabe);
            return true;
        };
        // The list of forms is captured by value, since the callback is used long after this
        // function's parameter is gone.
        p.formularVorhanden = [vorhanden](const QString& key) { return vorhanden.contains(key); };
        p.sammelt = [sammelt] { return sammelt; };
        // Reads the article number when called, so the entry names the article the list stands on
        // at that moment and not the one current when the callbacks were built.
        p.etikettSammeln = [this] { calls << QStringLiteral("sammeln ") + f("IDa").asString(); };
        p.sammlungBeenden = [this](bool drucken) {
            calls << QStringLiteral("beenden %1").arg(drucken ? 1 : 0);
        };
        return p;
    }
    // Grows in call order and isn't emptied between steps. A test that loops over cases has to
    // clear it itself.
    QStringList calls;
};

// Covers the ways to the label dialog. Without an own form, or with one that doesn't exist, the
// general labels are printed. With an existing form the user chooses: Yes gives the general labels
// and an empty default, No passes "ET1" as the default, Cancel opens nothing.
TEST_F(ArticleListCommandsTest, TheLabelChoiceFollowsTheArticlesOwnForm) {
    const struct {
        const char* formular;  // the article's label form
        bool vorhanden;
        std::optional<DialogResult> antwort;  // to "Welche Etiketten ...", when asked
        const char* fehler;                   // the error box, when shown
        const char* aufruf;                   // the label dialog's call; empty: not called
    } cases[] = {
        {"", false, std::nullopt, nullptr, "etiketten EtArtikel 20 []"},
        {"ET9", false, std::nullopt,
         "Formular \"ET9\" für artikelspezifisches Etikett nicht gefunden!",
         "etiketten EtArtikel 20 []"},
        {"ET1", true, DialogResult::Yes, nullptr, "etiketten EtArtikel 20 []"},
        {"ET1", true, DialogResult::No, nullptr, "etiketten EtArtikel 20 [ET1]"},
        {"ET1", true, DialogResult::Cancel, nullptr, ""},
    };
    // One article serves all cases. Each round only rewrites its label form field, so no case
    // depends on which record is current.
    saveArticle(QStringLiteral("A1"));
    show(printing({QStringLiteral("ET1")}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formular);
        editArticle(QStringLiteral("A1"));
        f("EtikettFormularIDa").setValue(QString::fromLatin1(c.formular));
        artikel().post();
        // Without this the entries of earlier rounds would be joined into the comparison below.
        calls.clear();
        if (c.antwort)
            dialogs.expect(MessageKind::Confirmation,
                           QStringLiteral("Welche Etiketten möchten Sie drucken?"), *c.antwort);
        if (c.fehler)
            dialogs.expect(MessageKind::Error, QString::fromUtf8(c.fehler));
        form->item(QStringLiteral("DruckEtiketten"))->trigger();
        dialogs.verifyAllUsed();
        // Joining turns an empty log into an empty string, so the Cancel row with its "" proves
        // that the label dialog was not called.
        EXPECT_EQ(calls.join(u'|'), QString::fromUtf8(c.aufruf));
        if (c.antwort) {
            // The last box shown is the question just answered. The first two captions are
            // compared because Yes and No carry special texts here, and mixing them up would print
            // the wrong labels.
            const auto& shown = dialogs.transcript().back();
            EXPECT_EQ(shown.buttonTexts.mid(0, 2),
                      (QStringList{QStringLiteral("&Allgemeine"),
                                   QStringLiteral("&Artikelspezifische")}));
        }
    }
}

// With `sammelt` returning true, the label item opens the dialog once and then leaves the list in
// collecting mode. A double click now adds the current article, and the print button ends the mode
// after a question. The answer Yes arrives as "beenden 1".
TEST_F(ArticleListCommandsTest, PickedLabelsCollectFromTheGridUntilThePrintButtonEndsThem) {
    saveArticle(QStringLiteral("A1"));
    saveArticle(QStringLiteral("A2"));
    show(printing({}, true));
    form->item(QStringLiteral("DruckEtiketten"))->trigger();
    ASSERT_TRUE(parts.druck->labelCollection());
    // Aqua rows and the checked print button are what tells the user that a double click collects
    // labels.
    EXPECT_EQ(form->DBGridArtikel->palette().color(QPalette::Base), QColor(0, 255, 255));
    EXPECT_TRUE(form->ButtonPrint->defaultAction()->isChecked());
    // Moves off the article that was current at the start, so "sammeln A2" shows that the double
    // click takes the current row.
    go("A2");
    form->DBGridArtikelDblClick();
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Etiketten drucken?"),
                   DialogResult::Yes);
    form->ButtonPrint->defaultAction()->trigger();
    dialogs.verifyAllUsed();
    EXPECT_EQ(calls, (QStringList{"etiketten EtArtikel 20 []", "sammeln A2", "beenden 1"}));
    EXPECT_FALSE(parts.druck->labelCollection());
}

// With batches the batch grid shows the picking too, and both grids get their colours back.
class LabelBatchGridTest : public ArticleListCommandsTest,
                           public ::testing::WithParamInterface<bool> {
protected:
    // GetParam() can be used this early because it is static and googletest sets the parameter
    // before it constructs the fixture.
    LabelBatchGridTest() : ArticleListCommandsTest(GetParam() ? "ArtikelLose=1" : "") {}
};

TEST_P(LabelBatchGridTest, BatchGridTurnsAquaOnlyWithBatches) {
    saveArticle(QStringLiteral("A1"));
    show(printing({}, true));
    // The batch page's grid, where the batch page puts it.
    auto* lose = new vx::ui::DbGrid(form->PageControl->widget(TFormArtikel::TabSheetLos));
    // The grid is made after show() and handed to nobody. Its object name and its place on the
    // batch page are all the window can find it by.
    lose->setObjectName(QStringLiteral("DBGridLose"));
    // Taken before the mode starts, as the value both grids must return to.
    const QColor normal = lose->palette().color(QPalette::Base);
    const QColor aqua(0, 255, 255);
    // If the normal colour were aqua already, the comparisons below would pass without any
    // colouring.
    ASSERT_NE(normal, aqua);
    form->item(QStringLiteral("DruckEtiketten"))->trigger();
    ASSERT_TRUE(parts.druck->labelCollection());
    EXPECT_EQ(form->DBGridArtikel->palette().color(QPalette::Base), aqua);
    EXPECT_EQ(lose->palette().color(QPalette::Base), GetParam() ? aqua : normal);
    // Here the answer is No, in contrast to the test above: the collecting mode ends and the
    // colours return even when nothing is to be printed.
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Etiketten drucken?"),
                   DialogResult::No);
    form->ButtonPrint->defaultAction()->trigger();
    EXPECT_EQ(form->DBGridArtikel->palette().color(QPalette::Base), normal);
    EXPECT_EQ(lose->palette().color(QPalette::Base), normal);
}

// Bool() gives false and then true. The function turns these into readable name endings, so a
// failure reads "WithoutBatches" rather than a bare index.
INSTANTIATE_TEST_SUITE_P(Switch, LabelBatchGridTest, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "WithBatches" : "WithoutBatches");
});

TEST_F(ArticleListCommandsTest, TheListPrintsWithBlockedArticlesShownAndTheFilterBackAfter) {
    saveArticle(QStringLiteral("A1"));
    show(printing({}));
    form->filter().GesperrteAusblenden = true;
    // Setting the flag alone changes nothing in the table; the filter has to be applied before
    // filtered() can be true.
    form->ApplyArtikelFilter(false);
    ASSERT_TRUE(artikel().filtered());
    form->item(QStringLiteral("DruckListe"))->trigger();
    // The trailing 1 is filtered() during the output: the table still has a filter while the list
    // prints.
    EXPECT_EQ(calls, QStringList{"liste LiArtikel 20 1"});
    EXPECT_TRUE(form->filter().GesperrteAusblenden) << "restored after the output";
    EXPECT_TRUE(form->item(QStringLiteral("DruckListe"))->isEnabled());
    EXPECT_FALSE(form->item(QStringLiteral("DruckFormular"))->isEnabled()) << "not present";
}

// The export menu's article export runs over every article, blocked ones too, from the article
// the list stood on; the blocked ones are hidden again afterwards.
TEST_F(ArticleListCommandsTest, TheArticleExportRunsOverAllArticlesFromTheCurrentOne) {
    saveArticle(QStringLiteral("A1"));
    saveArticle(QStringLiteral("A2"), {{"Gesperrt", true}});
    saveArticle(QStringLiteral("A3"));
    vx::articles::ArticlePrinting p;
    QStringList seen;
    // The record count and the current article are noted inside the callback, since the list is
    // back to its narrower view once the export returns.
    p.exportieren = [&](const QString& purpose, int table) {
        seen << QStringLiteral("%1 %2 %3 %4")
                    .arg(purpose)
                    .arg(table)
                    .arg(artikel().recordCount())
                    .arg(f("IDa").asString());
        return true;
    };
    show(std::move(p));
    form->filter().GesperrteAusblenden = true;
    form->ApplyArtikelFilter(false);
    ASSERT_EQ(artikel().recordCount(), 2);
    // A3 is the last article, so finding it in the log shows that the position survived the change
    // of filter. A jump to the first record would have logged A1.
    go("A3");
    auto* menu = form->findChild<QMenu*>(QStringLiteral("Export1"));
    ASSERT_NE(menu, nullptr);
    QAction* item = form->item(QStringLiteral("ArtikeleXportieren1"));
    ASSERT_TRUE(item && item->isEnabled());
    EXPECT_TRUE(menu->actions().contains(item));
    item->trigger();
    // The count of 3 includes the blocked A2, while the list itself showed 2 before the export and
    // shows 2 again after it.
    EXPECT_EQ(seen, QStringList{"ExArtikel 20 3 A3"});
    EXPECT_EQ(artikel().recordCount(), 2);
}

// The turnover items ask for the period in its turnover mode and hand their purpose and the
// first days of the chosen months to the print dialogs; a prepared run goes over the articles in
// their primary order, and the list's order is back afterwards. A cancelled period and a hidden
// Funktion menu print nothing.
TEST_F(ArticleListCommandsTest, TheTurnoverItemsHandTheirPurposeAndThePeriodOn) {
    saveArticle(QStringLiteral("A1"));
    saveArticle(QStringLiteral("A2"));
    bool vorbereiten = true;
    vx::articles::ArticlePrinting p;
    // Stands in for the print dialog. It calls `beforeRun` only when the case says the run is
    // prepared, as a dialog that is cancelled would never get that far.
    p.umsatz = [&](const QString& purpose, int table, bool export_, const QDate& from,
                   const QDate& to, const std::function<void()>& beforeRun) {
        calls << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(purpose)
                     .arg(table)
                     .arg(export_ ? 1 : 0)
                     .arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate));
        if (vorbereiten) {
            beforeRun();
            // Logged straight after the preparation. An empty name in "Index []" means the primary
            // order.
            calls << QStringLiteral("Index [%1]").arg(artikel().indexName());
        }
        return vorbereiten;
    };
    show(std::move(p));
    std::optional<vx::ui::Period> zeitraum;
    // The period dialog is replaced for the whole process, not for this window. The replacement
    // reads `zeitraum` by reference, so each case can set its own answer, and an empty one means
    // cancelled.
    vx::ui::setPeriodDialog([&](const vx::ui::PeriodRequest& r) {
        calls << QStringLiteral("Zeitraum %1").arg(r.mode);
        return zeitraum;
    });
    // A failed ASSERT leaves the test function at once. The guard still removes the replacement,
    // which would otherwise refer to locals that no longer exist.
    const auto ohneDialog = qScopeGuard([] { vx::ui::setPeriodDialog({}); });
    // A period holds the year, the first month and the last month. {2026, 2, 5} becomes 2026-02-01
    // and 2026-05-01, so the end is the first day of the last month and not its last day. With 12
    // and 12 both dates are 2025-12-01. The unprepared row has no "Index" entry, the cancelled one
    // stops after "Zeitraum 6", and with the menu hidden not even the period is asked for.
    const struct {
        const char* item;
        std::optional<vx::ui::Period> zeitraum;
        bool funktion, vorbereiten;
        QStringList calls;
    } cases[] = {
        {"Umsatzliste1",
         vx::ui::Period{2026, 2, 5, {}, {}},
         true,
         true,
         {"Zeitraum 6", "LiArtUmsatz 20 0 2026-02-01 2026-05-01", "Index []"}},
        {"ArtikelUmstze1",
         vx::ui::Period{2025, 12, 12, {}, {}},
         true,
         true,
         {"Zeitraum 6", "ExArtUmsatz 20 1 2025-12-01 2025-12-01", "Index []"}},
        {"ArtikelUmstze1",
         vx::ui::Period{2025, 1, 12, {}, {}},
         true,
         false,
         {"Zeitraum 6", "ExArtUmsatz 20 1 2025-01-01 2025-12-01"}},
        {"Umsatzliste1", std::nullopt, true, true, {"Zeitraum 6"}},
        {"Umsatzliste1", vx::ui::Period{2026, 1, 12, {}, {}}, false, true, {}},
    };
    // Picks a sort order with a named index. In the primary order the name would be empty, and
    // neither the switch nor the return could be seen.
    form->ComboBoxIndex->setCurrentIndex(1);
    form->ApplyIndex();
    const QString listIndex = artikel().indexName();
    ASSERT_FALSE(listIndex.isEmpty());
    QAction* funktion = form->item(QStringLiteral("Funktion1"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        calls.clear();
        zeitraum = c.zeitraum;
        vorbereiten = c.vorbereiten;
        funktion->setVisible(c.funktion);
        QAction* item = form->item(QString::fromLatin1(c.item));
        ASSERT_TRUE(item && item->isEnabled());
        item->trigger();
        EXPECT_EQ(calls, c.calls);
        // Checked in every round, so it also covers the cases that stop before a run and must
        // leave the order alone.
        EXPECT_EQ(artikel().indexName(), listIndex);
    }
}

TEST_F(ArticleListCommandsTest, TheArticleExportIsDisabledWithoutExports) {
    // printing() sets no `exportieren` callback, and without one the item has nothing to start.
    show(printing({}));
    EXPECT_FALSE(form->item(QStringLiteral("ArtikeleXportieren1"))->isEnabled());
}

// Follows the new button through its decisions. Article type 6 asks first and No stops there; type
// 1 goes straight on. A remembered supplier would be used next, and the address list comes last.
TEST_F(ArticleListCommandsTest, ANewSupplierRowAsksPerTypeAndOtherwiseTakesAnAddress) {
    vx::articles::SupplierRules suppliers(*dm, [](int) { return QString(); });
    suppliers.install();
    int picked = 0;
    // Counts how often the address list is asked for and answers that nothing was picked, so no
    // supplier row may come about.
    vx::ui::catalogue().addPicker(QStringLiteral("AdresseWaehlen"),
                                  [&picked](const vx::ui::PickRequest&) -> std::optional<QString> {
                                      ++picked;
                                      return std::nullopt;
                                  });
    saveArticle(QStringLiteral("DL"), {{"ArtikelTyp", 6}});
    saveArticle(QStringLiteral("A1"), {{"ArtikelTyp", 1}});
    show({}, &suppliers);
    go("DL");
    dialogs.expect(
        MessageKind::Confirmation,
        QStringLiteral("Sie wollen zu einer Dienstleistung einen Lieferanten eintragen?"),
        DialogResult::No);
    parts.lieferanten->ButtonNewLieferant->click();
    dialogs.verifyAllUsed();
    EXPECT_EQ(picked, 0) << "No ends it";
    go("A1");
    parts.lieferanten->ButtonNewLieferant->click();
    EXPECT_EQ(picked, 1) << "no question for an ordinary article; no supplier remembered";
    EXPECT_EQ(dm->TArtikelLieferanten->state(), vx::db::State::Browse) << "none taken, no row";
    // A remembered supplier that is no longer an address is forgotten.
    suppliers.LetzterLieferantID = 4711;
    // The remembered 4711 matches no address, so the click falls back to the address list and the
    // count goes from 1 to 2. The id is set back to 0 although nothing was picked there.
    parts.lieferanten->ButtonNewLieferant->click();
    EXPECT_EQ(picked, 2);
    EXPECT_EQ(suppliers.LetzterLieferantID, 0);
    // The supplier buttons keep a reference to `suppliers`, which is a local of this test. The
    // parts and the window must go before it does.
    vx::articles::detachArticleListParts(*form);
    form.reset();
    // The catalogue outlives the test, while its picker refers to the local `picked`.
    vx::ui::catalogue().clear();
}

// Two checks come before the copy question: the target must not be the remembered article itself,
// and both numbers must be equally long. "SB-10" has 5 characters and "SB-100" has 6, so the
// second case fails on the length.
TEST_F(ArticleListCommandsTest, TheSetCopyIsRefusedOnTheRememberedArticleAndForOtherLengths) {
    saveArticle(QStringLiteral("SB-10"));
    saveArticle(QStringLiteral("SB-100"));
    show();
    sets->GemerkterArtikel = QStringLiteral("SB-10");
    const struct {
        const char* ida;
        const char* fehler;
    } cases[] = {{"SB-10", "Sie befinden sich auf dem gemerkten Artikel."},
                 {"SB-100", "Die Nummern der beiden Artikel müssen die gleiche Länge haben!"}};
    for (const auto& c : cases) {
        go(c.ida);
        // The popup handler sets the item's state for the current article, so it has to run after
        // each move. The item stays enabled in both cases; the refusal comes from its own handler.
        parts.befehle->PopupMenuArtikelPopup();
        EXPECT_TRUE(parts.befehle->SetBaugruppen->isEnabled());
        dialogs.expect(MessageKind::Error, QString::fromUtf8(c.fehler));
        parts.befehle->SetBaugruppen->trigger();
        dialogs.verifyAllUsed();
    }
    sets->GemerkterArtikel.clear();
    parts.befehle->PopupMenuArtikelPopup();
    EXPECT_FALSE(parts.befehle->SetBaugruppen->isEnabled()) << "nothing remembered";
}

TEST_F(ArticleListCommandsTest, TheElementsItemShowsForSetsAndProductionArticlesOnly) {
    saveArticle(QStringLiteral("A1"), {{"ArtikelTyp", 1}});
    saveArticle(QStringLiteral("SET"), {{"ArtikelTyp", 5}});
    saveArticle(QStringLiteral("PROD"), {{"ArtikelTyp", 1}, {"Produktion", 1}});
    show();
    for (const auto& [ida, sichtbar] :
         {std::pair{"A1", false}, std::pair{"SET", true}, std::pair{"PROD", true}}) {
        go(ida);
        // Visibility is worked out when the menu pops up, not when the list moves. PROD has the
        // same type as A1 and gets the item through its production flag alone.
        parts.befehle->PopupMenuArtikelPopup();
        EXPECT_EQ(parts.befehle->EditBaugruppenGrid->isVisible(), sichtbar) << ida;
        EXPECT_EQ(parts.befehle->EditBaugruppenGrid->isEnabled(), sichtbar) << ida;
    }
}

TEST_F(ArticleListCommandsTest, AtMostOneScaleIsHighlighted) {
    show();
    QAction* s2 = form->item(QStringLiteral("MenuStaffel2"));
    QAction* s4 = form->item(QStringLiteral("MenuStaffel4"));
    s2->trigger();
    EXPECT_TRUE(s2->isChecked());
    s4->trigger();
    EXPECT_FALSE(s2->isChecked());
    EXPECT_TRUE(s4->isChecked());
    // An ordinary exclusive QActionGroup would not let its checked action be unchecked. Here no
    // scale at all is a valid state, and a second click leads to it.
    s4->trigger();
    EXPECT_FALSE(s4->isChecked()) << "the checked one unchecks";
}

// Checks the colour rule on its own, without a window. A selected cell in an unfocused grid gets
// the menu colours, or light blue behind a highlighted shop article. Selected and focused, the
// shop article turns blue behind and keeps the grid's text colour. Unselected, only its text is
// blue.
TEST(ShopCellStyleTest, WebShopArticlesAreBlueOnlyWithTheHighlight) {
    QPalette p;
    const QColor menu = p.color(QPalette::Window), menuText = p.color(QPalette::WindowText);
    // `none` is an invalid QColor and means that the rule sets no colour, leaving that part to the
    // grid.
    const QColor none, blue(Qt::blue), light(0x99, 0x99, 0xFF);
    const struct {
        bool highlight, shop, selected, focused;
        QColor foreground, background;
    } cases[] = {
        {false, true, false, false, none, none},    {false, true, true, true, none, none},
        {false, true, true, false, menuText, menu}, {true, true, false, false, blue, none},
        {true, false, false, false, none, none},    {true, true, true, true, none, blue},
        {true, false, true, true, none, none},      {true, true, true, false, menuText, light},
        {true, false, true, false, menuText, menu},
    };
    for (const auto& c : cases) {
        const vx::ui::CellStyle s =
            vx::articles::shopCellStyle(c.highlight, c.shop, c.selected, c.focused, p);
        EXPECT_EQ(s.foreground, c.foreground) << c.highlight << c.shop << c.selected << c.focused;
        EXPECT_EQ(s.background, c.background) << c.highlight << c.shop << c.selected << c.focused;
    }
}

TEST_F(ArticleListCommandsTest, AReadOnlyEmployeeChangesNoSupplierRowLanguageOrElementByAnyPath) {
    vx::articles::SupplierRules suppliers(*dm, [](int) { return QString(); });
    suppliers.install();
    saveArticle(QStringLiteral("A1"), {{"ArtikelTyp", 1}});
    // Set before show(), because the buttons take their rights when the window is shown.
    DatenModulIni()->NurLesen = true;
    show({}, &suppliers);
    for (QPushButton* b :
         {parts.lieferanten->ButtonNewLieferant, parts.lieferanten->ButtonEditLieferant,
          parts.lieferanten->ButtonDelLieferant, parts.sprachen->ButtonNew,
          parts.sprachen->ButtonEdit, parts.sprachen->ButtonDel})
        EXPECT_FALSE(b->isEnabled()) << qPrintable(b->objectName());
    // Called past the disabled button: no question, no address list, no row.
    parts.lieferanten->ButtonNewLieferantClick();
    // Browse means that no insert was begun, so the handler checks the right by itself and doesn't
    // rely on the disabled button.
    EXPECT_EQ(dm->TArtikelLieferanten->state(), vx::db::State::Browse);
    for (QPushButton* b :
         {parts.elemente->ButtonBGNew, parts.elemente->ButtonBGEdit, parts.elemente->ButtonBGDel})
        EXPECT_FALSE(b->isEnabled()) << qPrintable(b->objectName());
    // The same holds for the elements page: called directly, its handler must not start the
    // picking mode.
    parts.elemente->ButtonBGNewClick(true);
    EXPECT_FALSE(parts.elemente->picking());
    // The next employee may write: the buttons follow at the next showing.
    DatenModulIni()->NurLesen = false;
    // Changing the setting doesn't touch a window that is already open. Hiding and showing it
    // makes the pages read the right again.
    form->hide();
    form->show();
    EXPECT_TRUE(parts.lieferanten->ButtonNewLieferant->isEnabled());
    EXPECT_TRUE(parts.sprachen->ButtonDel->isEnabled());
    EXPECT_TRUE(parts.elemente->ButtonBGNew->isEnabled());
    // `suppliers` is local here too, so the window that refers to it is taken down first.
    vx::articles::detachArticleListParts(*form);
    form.reset();
}

TEST_F(ArticleListCommandsTest,
       TheLanguagePageShowsTheCurrentArticlesTextsAndDeletesAfterTwoQuestions) {
    saveArticle(QStringLiteral("A1"));
    saveArticle(QStringLiteral("A2"));
    ASSERT_NE(dm->TArtikelSprachen, nullptr);
    const int mandant = vx::shell::sprachMandantID(vx::shell::kSpracheArtikel);
    for (const auto& [ida, sprache] :
         {std::pair{"A1", "EN"}, std::pair{"A1", "FR"}, std::pair{"A2", "EN"}})
        add(*dm->TArtikelSprachen, {{"MandantID", mandant},
                                    {"Table", vx::shell::kSpracheArtikel},
                                    {"IDa", QString::fromLatin1(ida)},
                                    {"SpracheIDa", QString::fromLatin1(sprache)},
                                    {"Sprachtext", QStringLiteral("text")}});
    show();
    go("A1");
    // The page is brought to the front first; after that its rows follow the current article, 2
    // texts for A1 and 1 for A2.
    form->PageControl->setCurrentIndex(TFormArtikel::TabSheetSprachen);
    EXPECT_EQ(dm->TArtikelSprachen->recordCount(), 2);
    go("A2");
    EXPECT_EQ(dm->TArtikelSprachen->recordCount(), 1);
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Wollen Sie diesen Sprachtext wirklich löschen?"),
                   DialogResult::Yes);
    // The second question is worded the other way round: "Nicht nochmal anders überlegt?" answered
    // with No means going ahead. Yes would keep the text.
    dialogs.expect(MessageKind::Warning, QStringLiteral("Nicht nochmal anders überlegt?"),
                   DialogResult::No);
    parts.sprachen->ButtonDel->click();
    dialogs.verifyAllUsed();
    EXPECT_EQ(dm->TArtikelSprachen->recordCount(), 0);
    go("A1");
    EXPECT_EQ(dm->TArtikelSprachen->recordCount(), 2) << "the other article's texts stay";
}

// The job needs a remembered keyword and a confirmed period. Without a keyword the user gets a
// hint and the address list, without a period nothing runs, and with both the job runs once.
TEST_F(ArticleListCommandsTest, TheKeywordGoesToAddressesOnlyOnceOneIsRememberedAndAPeriodChosen) {
    int runs = 0;
    registry.add(132, vx::batch::actionOwner(132), [&runs](vx::batch::JobContext&) { ++runs; });
    saveArticle(QStringLiteral("A1"));
    show();
    // An id of 0 stands for no keyword remembered. The callback below reads this by reference, so
    // a later assignment acts like remembering one in the addresses.
    std::pair<int, QString> stichwort{0, QString()};
    QStringList gefragt;
    bool ok = true;
    int browsed = 0;
    vx::ui::catalogue().addPicker(
        QStringLiteral("AdresseWaehlen"),
        [&browsed](const vx::ui::PickRequest& r) -> std::optional<QString> {
            EXPECT_FALSE(r.takeMode) << "the address list opens for browsing";
            ++browsed;
            return std::nullopt;
        });
    parts.befehle->gemerktesStichwort = [&stichwort] { return stichwort; };
    parts.befehle->zeitraumWaehlen = [&gefragt, &ok](const QString& s, QWidget*) {
        gefragt << s;
        return ok;
    };
    // The callbacks are set after show(), so the items' presence has to be worked out again before
    // this one can be expected to be enabled.
    parts.befehle->applyPresence();
    QAction* item = parts.befehle->StichwortanAdressenmitUmsatz1;
    ASSERT_TRUE(item->isEnabled());

    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Wählen Sie zuerst in den Adressen ein Stichwort aus und merken "
                                  "Sie dieses über die rechte Maustaste!"));
    item->trigger();
    dialogs.verifyAllUsed();
    EXPECT_EQ(browsed, 1);
    // The address list closed without a keyword being remembered, so the handler must stop there
    // and not ask for a period with an empty keyword.
    EXPECT_TRUE(gefragt.isEmpty()) << "still none remembered";
    EXPECT_EQ(runs, 0);

    stichwort = {7, QStringLiteral("Messe 2026")};
    ok = false;
    item->trigger();
    EXPECT_EQ(gefragt, QStringList{"Messe 2026"});
    EXPECT_EQ(runs, 0) << "the period dialog was cancelled";
    ok = true;
    item->trigger();
    EXPECT_EQ(runs, 1);
    // Still 1 from the first attempt: with a keyword remembered, the address list is no longer
    // opened.
    EXPECT_EQ(browsed, 1);
    // The callbacks and the picker refer to locals of this test, so the parts, the window and the
    // catalogue's entries are removed before those go out of scope.
    vx::articles::detachArticleListParts(*form);
    form.reset();
    vx::ui::catalogue().clear();
}

TEST_F(ArticleListCommandsTest, AConfirmedSetCopyRunsItsJobAndReturnsToTheArticle) {
    // Makes room for the stub, which is registered under the same action code as the real set job.
    vx::articles::removeSetJobs(registry);
    QStringList ran;
    registry.add(vx::articles::kAktionBaugruppenArtikel,
                 vx::batch::actionOwner(vx::articles::kAktionBaugruppenArtikel),
                 [&](vx::batch::JobContext& job) {
                     // Notes the source and the target as the job sees them, giving "AB-10>AB-30".
                     ran << sets->GemerkterArtikel + QStringLiteral(">") + f("IDa").asString();
                     // This counter supplies the number in the closing message "3 Elemente
                     // angelegt."
                     job.state().Counter1 = 3;
                     // Leaves the list on another article on purpose; otherwise the return to
                     // AB-30 would prove nothing.
                     artikel().first();  // the job walks the articles
                 });
    // The three numbers are equally long, so the length check lets the copy through to its
    // question.
    saveArticle(QStringLiteral("AB-10"));
    saveArticle(QStringLiteral("AB-20"));
    saveArticle(QStringLiteral("AB-30"));
    show();
    sets->GemerkterArtikel = QStringLiteral("AB-10");
    go("AB-30");
    const QString frage = QStringLiteral(
        "Möchten Sie zum aktuellen Artikel die gleichen Set-Artikel und Elemente anlegen,\rwie "
        "sie für den Artikel \"AB-10\" definiert sind?");
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::No);
    parts.befehle->SetBaugruppenClick();
    dialogs.verifyAllUsed();
    EXPECT_TRUE(ran.isEmpty());
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes);
    dialogs.expect(MessageKind::Information, QStringLiteral("3 Elemente angelegt."));
    parts.befehle->SetBaugruppenClick();
    dialogs.verifyAllUsed();
    EXPECT_EQ(ran, QStringList{"AB-10>AB-30"});
    EXPECT_EQ(f("IDa").asString(), u"AB-30") << "back on the article";

    // A job that did not run through is no success to report.
    vx::articles::removeSetJobs(registry);
    // With the job removed, the confirmed copy can't run. An error naming the action takes the
    // place of the success message, and the list must still stand on AB-30.
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes);
    dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral("Aktion 140")));
    parts.befehle->SetBaugruppenClick();
    dialogs.verifyAllUsed();
    EXPECT_EQ(f("IDa").asString(), u"AB-30");
}

// Three answers are needed before the job starts. The first box wants Yes, the second wants No
// because it asks for second thoughts, and the third asks for exclusive access. Refusing that one
// ends the whole thing without a run and without a closing message.
TEST_F(ArticleListCommandsTest, OrdersAreReBookedWithTheArticlesExclusiveAndAFailureSaysSo) {
    constexpr int kBestellungen = 118;
    bool gelingt = true;
    int runs = 0;
    registry.add(kBestellungen, vx::batch::actionOwner(kBestellungen),
                 [&](vx::batch::JobContext& job) {
                     ++runs;
                     // The job reports its own failure here, so it counts as run but has to end
                     // with the error text.
                     job.state().JobOk = gelingt;
                 });
    // A client with its own article data.
    dm->Mandant.EigeneArtikelDaten = true;
    saveArticle(QStringLiteral("A1"));
    show();
    form->filter().GesperrteAusblenden = true;
    form->ApplyArtikelFilter(false);
    QAction* item = parts.befehle->BestellungenNeuBuchen;
    parts.befehle->applyPresence();
    ASSERT_TRUE(item->isEnabled());
    // Only the start of the text is matched; the rest of the question doesn't matter to this test.
    const QRegularExpression exklusiv(QStringLiteral("^Diese Funktion benötigt exklusiven"));
    const struct {
        DialogResult exklusivAntwort;
        bool gelingt;
        const char* ende;  // nullptr: nothing runs
        // Used only when `ende` is set; in the first row it is just a filler.
        MessageKind art;
    } cases[] = {
        {DialogResult::No, true, nullptr, MessageKind::Information},
        {DialogResult::Yes, true, "Bestellungen neu gebucht!", MessageKind::Information},
        {DialogResult::Yes, false,
         "Fehler bei Buchung!\rDamit die Werte für Bestellungen stimmen, müssen Sie den Vorgang "
         "wiederholen!",
         MessageKind::Error},
    };
    int erwartet = 0;
    for (const auto& c : cases) {
        gelingt = c.gelingt;
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Bestellungen neu buchen?"),
                       DialogResult::Yes);
        dialogs.expect(MessageKind::Warning, QStringLiteral("Nicht nochmal anders überlegt?"),
                       DialogResult::No);
        dialogs.expectMatch(MessageKind::Confirmation, exklusiv, c.exklusivAntwort);
        if (c.ende) {
            // Counts started runs, failed ones included, so the expected totals are 0, 1 and 2.
            ++erwartet;
            dialogs.expect(c.art, QString::fromUtf8(c.ende));
        }
        item->trigger();
        dialogs.verifyAllUsed();
        EXPECT_EQ(runs, erwartet);
        // The filter and the open table are checked after each way out, since a refusal or a
        // failed job must leave the list usable as well.
        EXPECT_TRUE(form->filter().GesperrteAusblenden) << "the filter is back";
        EXPECT_TRUE(artikel().isOpen());
    }
}

TEST_F(ArticleListCommandsTest, ThePurchasingLevelsGridOpensInItsModeButNotFromAHiddenMenu) {
    saveArticle(QStringLiteral("SET"), {{"ArtikelTyp", 5}});
    saveArticle(QStringLiteral("A1"), {{"ArtikelTyp", 2}});
    show();
    vx::test::ScriptedWindows windows;
    int mode = 0;
    bool filtered = false;
    windows.onModal(QStringLiteral("TFormArtikelInventur"), [&](vx::ui::Form& f) {
        // The cast is valid because this handler is registered for exactly this window class.
        mode = static_cast<TFormArtikelInventur&>(f).mode();
        // Read while the window is open. Once it closes, the list has its own empty filter back
        // and there would be nothing left to see.
        filtered = artikel().filtered() && !artikel().filter().isEmpty();
        return DialogResult::Cancel;
    });
    QAction* item = parts.befehle->BestndefrBestellwesenanpassen1;
    item->trigger();
    EXPECT_EQ(mode, 3);
    EXPECT_TRUE(filtered) << "the grid shows the stock-keeping articles";
    EXPECT_TRUE(artikel().filter().isEmpty()) << "the list's filter is back";

    // While elements are picked the Funktion menu is hidden; its handler refuses by itself.
    go("SET");
    form->PageControl->setCurrentIndex(TFormArtikel::TabSheetBaugruppen);
    parts.elemente->ButtonBGNew->click();
    ASSERT_TRUE(parts.elemente->picking());
    // Reset so that a value of 0 at the end means the window wasn't opened again; the 3 from the
    // first run would hide that.
    mode = 0;
    parts.befehle->BestndefrBestellwesenanpassen1Click();
    EXPECT_EQ(mode, 0);
    // Still the one window from the first part.
    EXPECT_EQ(windows.shown().size(), 1);
    parts.elemente->ButtonBGNew->click();
}

// Row 0 is A1 with the shop flag, row 1 is A2 without it. The setting is switched after the window
// is shown, so the grid has to ask for it whenever it styles a cell and may not keep it from the
// start.
TEST_F(ArticleListCommandsTest, TheArticleGridColoursWebShopRowsWhileTheSettingIsOn) {
    saveArticle(QStringLiteral("A1"), {{"Shop", 1}});
    saveArticle(QStringLiteral("A2"), {{"Shop", 0}});
    show();
    vx::ui::CursorModel* m = form->DBGridArtikel->cursorModel();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->rowCount(), 2);
    DatenModulIni()->Artikel.HighlightShop = true;
    EXPECT_EQ(form->DBGridArtikel->cellStyle(0, 1, false, true).foreground, QColor(Qt::blue));
    // An invalid colour means that no colour was set, so the ordinary article keeps the grid's own
    // text colour.
    EXPECT_FALSE(form->DBGridArtikel->cellStyle(1, 1, false, true).foreground.isValid());
    EXPECT_EQ(form->DBGridArtikel->cellStyle(0, 1, true, true).background, QColor(Qt::blue));
    DatenModulIni()->Artikel.HighlightShop = false;
    EXPECT_FALSE(form->DBGridArtikel->cellStyle(0, 1, false, true).foreground.isValid());
}

}  // namespace
