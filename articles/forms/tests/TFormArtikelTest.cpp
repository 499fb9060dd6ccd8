/*
 * Drives the article list window through its ways of opening, its jumps, sorting, searches, column
 * layouts, filters and the hiding of blocked articles. The tests act on the window and then mostly
 * read the article cursor it moves or narrows. Modal windows are answered by scripts and message
 * boxes by expectations, both set up before the action that opens them. Some state lives outside
 * the window, such as the static ArtikelAuswahlIDa, the module registry, the screen class and the
 * filter slots of the settings, so the fixture or the test resets it.
 */
#include "articles/ArticleCalcFields.h"
#include "articles/forms/ArticleListRegistration.h"
#include "articles/forms/TDlgArtikelFilter.h"
#include "articles/forms/TFormArtikel.h"
#include "articles/tests/ArticleFixture.h"
#include "core/settings/TDatenModulIni.h"
#include "core/settings/UserSettings.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/os/ProgramFolder.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/ColumnLayout.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/ScreenClass.h"
#include "shell/ModuleRegistry.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/TableRecords.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// The ways differ in the take button and the global mode: hidden in Normal, shown and enabled in
// Selection, shown but disabled in LookUp and Global, with the global mode on in the last alone.
enum class Way { Normal, Selection, LookUp, Global };

// Three articles with their calculated fields, the list over them and a jump request of the
// test's own; processes on.
class TFormArtikelTest : public vx::test::ArticleFixture {
protected:
    TFormArtikelTest() : ArticleFixture("Vorgaenge=1") {
        // The registry is given only the address of the request, so the destructor has to take it
        // back before the member goes.
        vx::shell::ModuleRegistry::instance().setJumpRequest(&ziel);
        calc.install();
        // A1 and C3 have search terms that differ only in the quote, so a filter that lost it
        // would find the wrong article. B2 is the only one with a search code and has no EAN code,
        // which the sorting and blocking tests count on.
        saveArticle(QStringLiteral("A1"), {{"SuchBegriff", QStringLiteral("O'Neil")},
                                           {"EANCode", QStringLiteral("4001")},
                                           {"Gewicht", 2.0}});
        saveArticle(QStringLiteral("B2"), {{"SuchBegriff", QStringLiteral("Mutter")},
                                           {"SuchCode", QStringLiteral("M8")}});
        saveArticle(QStringLiteral("C3"), {{"SuchBegriff", QStringLiteral("ONeil")},
                                           {"EANCode", QStringLiteral("4003")}});
        // A static member survives the window, and a key left here by an earlier test would be
        // taken as the search text of the next opening.
        TFormArtikel::ArtikelAuswahlIDa.clear();
        // 0 stands for the 96 dpi screen class and 1 for 120 dpi, as the layout cases below use
        // it.
        vx::ui::setScreenDpi(0);
    }
    ~TFormArtikelTest() override {
        // The window goes first, while the registry, the jump request and the tables it works with
        // still exist.
        form.reset();
        vx::ui::setScreenDpi(0);
        vx::shell::ModuleRegistry::instance().clear();
        vx::shell::ModuleRegistry::instance().setJumpRequest(nullptr);
    }
    TFormArtikel& make() {
        form = std::make_unique<TFormArtikel>();
        return *form;
    }
    // Sets by hand the state that the catalogue and the registry bring about in the tests that go
    // through them. The buttons and the mode are set before the window is shown, so whatever it
    // does on showing already meets the right way.
    void show(Way way) {
        if (!form)
            make();
        form->ToolButtonTake->setVisible(way != Way::Normal);
        form->ToolButtonTake->setEnabled(way == Way::Selection);
        form->setGlobalMode(way == Way::Global);
        form->show();
    }
    // Hands the key straight to the window's key preview, so neither focus nor a running event
    // loop matters. The result is the preview's own answer, true also for keys it swallows without
    // doing anything.
    bool key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, k, mods);
        return form->previewKeyDown(e);
    }
    // Reads the shared article cursor and not the grid, so it tells where the list stands even
    // after the window has closed.
    QString current() { return f("IDa").asString(); }
    // The name of client 1, with which the caption begins in the choosing and global ways; the
    // normal way through the registry shows a plain "Artikel".
    QString client() {
        return mandanten()
            .lookup(QStringLiteral("ID"), {1}, QStringLiteral("Bezeichnung"))
            .value(0)
            .toString();
    }

    vx::articles::TArtikelCalcFields calc{*dm};
    vx::shell::GotoZiel ziel;
    std::unique_ptr<TFormArtikel> form;
};

// takeMode goes into the catalogue's request; suffix and takeEnabled are what the window must then
// show.
struct WayCase {
    const char* name;
    bool takeMode;
    const char* suffix;
    bool takeEnabled;
};

class ChooserWaysTest : public TFormArtikelTest, public ::testing::WithParamInterface<WayCase> {};

// Selection and look-up: caption, take button, hidden Inventur menu and navigation; closing
// by Alt+F4 leaves nothing taken even with a search text handed in; taking hands back the
// article the search text found.
TEST_P(ChooserWaysTest, CaptionTakeButtonAndMenus) {
    const WayCase& c = GetParam();
    vx::articles::registerArticleList(vx::ui::catalogue());
    ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormArtikel")));
    TFormArtikel* list = vx::articles::formArtikel();
    // The starting values of handedIn, inventur and adressen are the opposite of what is expected,
    // so a script that never ran would fail the test.
    QString caption, shownOn, handedIn = QStringLiteral("x");
    bool take = false, takeEnabled = false, inventur = true, adressen = true;
    vx::test::ScriptedWindows windows;
    windows.onModal(QStringLiteral("TFormArtikel"), [&](vx::ui::Form& f) {
        auto& l = static_cast<TFormArtikel&>(f);
        caption = l.windowTitle();
        shownOn = current();
        // Read while the window is open: by then the search text handed in must have been used and
        // cleared, or closing without a choice would give it back as a taken article.
        handedIn = TFormArtikel::ArtikelAuswahlIDa;
        takeEnabled = l.ToolButtonTake->isEnabled() && !l.ToolButtonTake->isHidden();
        inventur = l.item(QStringLiteral("Inventur1"))->isVisible();
        adressen = l.ToolButtonAdressen->defaultAction()->isVisible();
        // The same script serves both picks; the flag switches from closing to taking. In both
        // cases the modal result is the one the window set itself.
        if (take)
            l.ToolButtonTake->click();
        else
            l.item(QStringLiteral("CloseArtikel"))->trigger();
        return l.modalResult();
    });
    // Only the beginning of a number: the search lands on B2, the nearest article, and yet nothing
    // may come back as taken.
    TFormArtikel::ArtikelAuswahlIDa = QStringLiteral("B");
    EXPECT_EQ(vx::ui::catalogue().pick(QStringLiteral("ArtikelWaehlen"), {nullptr, c.takeMode, {}}),
              std::nullopt);
    EXPECT_EQ(caption, client() + QString::fromUtf8(c.suffix));
    EXPECT_EQ(shownOn, "B2");
    EXPECT_EQ(handedIn, "");
    EXPECT_EQ(takeEnabled, c.takeEnabled);
    EXPECT_FALSE(inventur);
    EXPECT_FALSE(adressen);
    EXPECT_TRUE(TFormArtikel::ArtikelAuswahlIDa.isEmpty());

    take = true;
    TFormArtikel::ArtikelAuswahlIDa = QStringLiteral("C3");
    const std::optional<QString> taken =
        vx::ui::catalogue().pick(QStringLiteral("ArtikelWaehlen"), {nullptr, c.takeMode, {}});
    // With a disabled button click() does nothing in Qt, so the look-up way returns no article
    // although the list stands on C3.
    EXPECT_EQ(taken, c.takeEnabled ? std::optional<QString>("C3") : std::nullopt);
    // The window is kept between openings, so the take button must be hidden again for the next
    // normal one.
    EXPECT_TRUE(list->ToolButtonTake->isHidden());
    // Shutdown destroys the window, which makes the pointer in list invalid; from here on only
    // formArtikel() may be asked.
    vx::shell::ModuleRegistry::instance().runShutdown();
    EXPECT_EQ(vx::articles::formArtikel(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ways, ChooserWaysTest,
                         ::testing::Values(WayCase{"Selection", true, " - Artikel auswählen", true},
                                           WayCase{"LookUp", false, " - Artikel", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TFormArtikelTest, NormalWayIsTheArticlesModule) {
    vx::articles::registerArticleList(vx::ui::catalogue());
    vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
    ASSERT_TRUE(registry.hasModuleWindow(vx::shell::Modul::Artikel));
    ASSERT_TRUE(registry.create(QStringLiteral("TFormArtikel")));
    vx::test::ScriptedWindows windows;
    bool take = true, funktion = false, inventur = false;
    QString caption;
    windows.onModal(QStringLiteral("TFormArtikel"), [&](vx::ui::Form& f) {
        auto& l = static_cast<TFormArtikel&>(f);
        take = !l.ToolButtonTake->isHidden();
        funktion = l.item(QStringLiteral("Funktion1"))->isVisible();
        inventur = l.item(QStringLiteral("Inventur1"))->isVisible();
        caption = l.windowTitle();
        // Alt+6 closes the list with 6 as its modal result, and showModule passes this on as the
        // module to show next.
        QKeyEvent e(QEvent::KeyPress, Qt::Key_6, Qt::AltModifier);
        f.previewKeyDown(e);
        return f.modalResult();
    });
    EXPECT_EQ(registry.showModule(vx::shell::Modul::Artikel), 6);
    EXPECT_FALSE(take);
    EXPECT_TRUE(funktion);
    EXPECT_TRUE(inventur);
    EXPECT_EQ(caption, "Artikel");
    EXPECT_TRUE(vx::articles::formArtikel()->sessionShown());
    registry.runShutdown();
}

TEST_F(TFormArtikelTest, MinimisingTheListMinimisesTheProgram) {
    // A bare main window plays the program. The list is given no pointer to it and has to find it
    // by itself.
    QMainWindow main;
    main.show();
    show(Way::Normal);
    form->setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(main.isMinimized());
}

TEST_F(TFormArtikelTest, GlobalWayHidesTheFunctionsAndRefusesOtherWindows) {
    show(Way::Global);
    EXPECT_EQ(form->windowTitle(), client() + " - ARTIKEL GLOBAL");
    EXPECT_FALSE(form->item(QStringLiteral("Funktion1"))->isVisible());
    EXPECT_FALSE(form->item(QStringLiteral("Inventur1"))->isVisible());
    // The expectation has to stand before the key is sent, because the box comes up while the key
    // is being handled.
    dialogs.expect(MessageKind::Error,
                   "Sie haben die Artikel Global aufgerufen.\rDie gewählte Funktion steht hier "
                   "nicht zur Verfügung!");
    EXPECT_TRUE(key(Qt::Key_6, Qt::AltModifier));
    EXPECT_TRUE(form->isVisible());
    // Called directly and not through the disabled button, so it is the method itself that must
    // refuse to take an article in the global way.
    form->ToolButtonTakeClick();
    EXPECT_TRUE(TFormArtikel::ArtikelAuswahlIDa.isEmpty());
    form->close();
    // Closing ends the global mode and brings the menus back; otherwise the next normal opening of
    // the same window would still refuse its functions.
    EXPECT_FALSE(form->globalMode());
    EXPECT_TRUE(form->item(QStringLiteral("Funktion1"))->isVisible());
}

TEST_F(TFormArtikelTest, AltOneWhileChoosingDoesNothing) {
    show(Way::Selection);
    // The key counts as handled but neither closes the window nor sets a next module, since a
    // caller is still waiting for the choice. Alt+0 below is treated alike.
    EXPECT_TRUE(key(Qt::Key_1, Qt::AltModifier));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->nextModule(), 0);
    EXPECT_TRUE(key(Qt::Key_0, Qt::AltModifier));
    EXPECT_TRUE(form->isVisible());
}

// One pending request: kind and code go into the jump target, error and at describe the outcome.
struct JumpCase {
    const char* name;
    int kind;
    const char* code;
    const char* error;  // "" none
    const char* at;     // the article the list stands on afterwards
};

class JumpTest : public TFormArtikelTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpTest, PendingJump) {
    const JumpCase& c = GetParam();
    show(Way::Normal);
    // The list starts on B2, which no successful case aims at, so a jump that is ignored or fails
    // shows by the position not having changed.
    ASSERT_TRUE(artikel().locate(QStringLiteral("IDa"), {QStringLiteral("B2")}));
    if (*c.error)
        dialogs.expect(MessageKind::Error, QString::fromUtf8(c.error));
    ziel.DatensatzArt = c.kind;
    ziel.Key = QString::fromUtf8(c.code);
    form->GotoJumpTarget();
    EXPECT_EQ(current(), c.at);
    // The request is used up whatever came of it. Left standing, it would be carried out again the
    // next time the list looks for one.
    EXPECT_EQ(ziel.DatensatzArt, 0);
}

// In these cases the kinds 20, 21 and 29 look for the article number and 100 looks for the EAN
// code: 4003 leads to C3, 4711 to the error text. A code of nothing but punctuation is dropped
// without a message.
INSTANTIATE_TEST_SUITE_P(
    Table, JumpTest,
    ::testing::Values(
        JumpCase{"NumberFound", 20, "C3", "", "C3"},
        JumpCase{"NumberOfAnyArticleKind", 29, "A1", "", "A1"},
        JumpCase{"NotToBeFoundIsIgnored", 20, ").(", "", "B2"},
        JumpCase{"NumberMissing", 21, "Z9", "Kein Artikel mit der Nummer Z9 gefunden!", "B2"},
        JumpCase{"EanFound", 100, "4003", "", "C3"},
        JumpCase{"EanMissing", 100, "4711", "Kein Artikel mit dem EAN-Code 4711 gefunden!", "B2"}),
    [](const auto& info) { return std::string(info.param.name); });

// The sort box picks the index and the search finds the nearest article under it.
TEST_F(TFormArtikelTest, SortAndSearch) {
    show(Way::Normal);
    const struct {
        int choice;
        const char* index;
        const char* text;
        // The search goes to the first entry at or after the text. "4002" lies between 4001 and
        // 4003 and gives C3; "ON" gives ONeil, because the quote in O'Neil sorts before the letter
        // N.
        const char* found;
    } cases[] = {{0, "", "B", "B2"},
                 {1, "SuchCodeIdx", "M", "B2"},
                 {2, "SuchbegriffIdx", "ON", "C3"},
                 {3, "EANCodeIdx", "4002", "C3"}};
    for (const auto& c : cases) {
        form->ComboBoxIndex->setCurrentIndex(c.choice);
        // Setting the index of a combo box in code does not emit activated(), so the change has to
        // be applied by a call of its own.
        form->ApplyIndex();
        EXPECT_EQ(artikel().indexName(), c.index);
        form->EditSuchtext->setText(QString::fromUtf8(c.text));
        QTest::keyClick(form->EditSuchtext, Qt::Key_Return);
        EXPECT_EQ(current(), c.found) << c.index;
    }
}

TEST_F(TFormArtikelTest, ReadOnlyEmployeeGetsOnlyTheOpenKey) {
    login(1, true, true);
    show(Way::Normal);
    EXPECT_EQ(form->keyRights(), 4);
    EXPECT_FALSE(form->item(QStringLiteral("Funktion1"))->isVisible());
}

TEST_F(TFormArtikelTest, OnlyTheAdministratorHasTheLayoutMenuAndItsActions) {
    // The user is set before the window is created and shown, and set back at the end because the
    // tools' globals are shared by all tests.
    vx::core::toolsGlobals().CurrentUserID = 2;
    show(Way::Normal);
    EXPECT_FALSE(form->item(QStringLiteral("GridEdit"))->isVisible());
    vx::test::ScriptedWindows windows;  // a field choice shown would fail the test
    // The handlers are called past the hidden menu, so each has to check the user itself. No
    // confirmation is expected here either; the grid must keep its six columns and no file may
    // appear.
    form->GridSaveClick();
    form->GridDeleteClick();
    form->GridNewClick();
    EXPECT_FALSE(QFile::exists(QDir(vx::os::programFolder()).filePath("ArtCols0.conf")));
    EXPECT_EQ(form->DBGridArtikel->gridLayout().size(), 6);
    vx::core::toolsGlobals().CurrentUserID = 1;
}

// Ctrl+F runs the word-index search with the text of the last one and moves the list to the
// article it hands back; without a search its item stays disabled.
TEST_F(TFormArtikelTest, TheIndexSearchMovesToTheArticleItHandsBack) {
    // Created without being shown, so that the state without a search can be checked before the
    // search is set.
    make();
    EXPECT_FALSE(form->item(QStringLiteral("IndexSuche1"))->isEnabled());
    QStringList started;
    QString answer = QStringLiteral("B2");
    // The text goes both ways: it comes in as the text of the last search and goes out as the new
    // one. The result is the number of the article to move to.
    form->setIndexSuche([&](QWidget*, QString& text) {
        started << text;
        text = QStringLiteral("mut");
        return answer;
    });
    show(Way::Normal);
    QAction* index = form->item(QStringLiteral("IndexSuche1"));
    EXPECT_TRUE(index->isEnabled());
    EXPECT_EQ(index->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    index->trigger();
    EXPECT_EQ(current(), QStringLiteral("B2"));
    // An empty answer means that no article was chosen; the list must then stay on B2 and not run
    // a search for nothing.
    answer.clear();
    index->trigger();
    EXPECT_EQ(current(), QStringLiteral("B2"));
    // The first run starts with an empty text, the second with "mut", which the first one left
    // behind.
    EXPECT_EQ(started, (QStringList{QString(), QStringLiteral("mut")}));
}

// "Spalte hinzufügen" offers the article cursor's fields, calculated ones too, and appends the
// chosen one; "mittig" centres the column and its title.
TEST_F(TFormArtikelTest, TheFieldChoiceAppendsAColumn) {
    show(Way::Normal);
    vx::test::ScriptedWindows windows;
    bool offered = false;
    // The dialog is worked through the object names of its controls, so renaming one of them
    // breaks this script.
    windows.onModal(QStringLiteral("TDlgFeldAuswahl"), [&](vx::ui::Form& f) {
        auto* feld = f.findChild<QComboBox*>(QStringLiteral("ComboBoxFeld"));
        offered = feld->findText(QStringLiteral("Verfuegbar")) >= 0;
        feld->setCurrentIndex(feld->findText(QStringLiteral("Gewicht")));
        f.findChild<QRadioButton*>(QStringLiteral("RadioButtonCenter"))->setChecked(true);
        return DialogResult::Ok;
    });
    const int before = int(form->DBGridArtikel->gridLayout().size());
    EXPECT_TRUE(form->item(QStringLiteral("GridNew"))->isEnabled());
    form->item(QStringLiteral("GridNew"))->trigger();
    EXPECT_TRUE(offered);
    const vx::ui::GridLayout after = form->DBGridArtikel->gridLayout();
    ASSERT_EQ(after.size(), before + 1);
    EXPECT_EQ(after.last().fieldName, QStringLiteral("Gewicht"));
    EXPECT_EQ(after.last().alignment, vx::ui::ColumnAlignment::Center);
    EXPECT_EQ(after.last().titleAlignment, vx::ui::ColumnAlignment::Center);
}

// file0 and file1 say which layout files exist before the window is created. Each holds a single
// column with a different field, so the first field of the grid tells which one was read.
struct LayoutCase {
    const char* name;
    int dpi;
    bool file0, file1;
    const char* firstField;  // of the grid after creation
    const char* saved;       // the file the save writes
};

class LayoutFileTest : public TFormArtikelTest, public ::testing::WithParamInterface<LayoutCase> {};

// At 96 dpi only ArtCols0.conf is read, at 120 dpi ArtCols1.conf before it; the save writes the
// file of the screen class.
TEST_P(LayoutFileTest, ReadAndWritten) {
    const LayoutCase& c = GetParam();
    // Has to come before make(), because the layout is read while the window is being created.
    vx::ui::setScreenDpi(c.dpi);
    const QDir dir(vx::os::programFolder());
    const auto write = [&](const char* file, const char* field) {
        vx::ui::ColumnLayout col;
        col.fieldName = QLatin1String(field);
        col.title = col.fieldName;
        // An ASSERT inside a lambda leaves only the lambda; the test itself goes on after a failed
        // write.
        ASSERT_TRUE(vx::ui::saveGridLayout(dir.filePath(QLatin1String(file)), {col}));
    };
    if (c.file0)
        write("ArtCols0.conf", "SuchBegriff");
    if (c.file1)
        write("ArtCols1.conf", "EANCode");
    make();
    EXPECT_EQ(form->DBGridArtikel->gridLayout().first().fieldName, c.firstField);
    show(Way::Normal);
    EXPECT_TRUE(form->item(QStringLiteral("GridEdit"))->isVisible());
    // Both files go once they have been read, so whatever exists further down was written by the
    // save.
    QFile::remove(dir.filePath("ArtCols0.conf"));
    QFile::remove(dir.filePath("ArtCols1.conf"));
    dialogs.expect(MessageKind::Confirmation,
                   "Soll die derzeitige Darstellung der Artikel für alle Arbeitsplätze "
                   "gespeichert werden?",
                   DialogResult::Yes);
    form->GridSaveClick();
    EXPECT_TRUE(QFile::exists(dir.filePath(QLatin1String(c.saved))));
    // The two results add up as 0 or 1, so a sum of 1 means that the save did not write the other
    // class's file as well.
    EXPECT_EQ(
        QFile::exists(dir.filePath("ArtCols0.conf")) + QFile::exists(dir.filePath("ArtCols1.conf")),
        1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LayoutFileTest,
    ::testing::Values(LayoutCase{"At96OnlyFile0", 0, true, true, "SuchBegriff", "ArtCols0.conf"},
                      LayoutCase{"At96WithoutFiles", 0, false, true, "IDa", "ArtCols0.conf"},
                      LayoutCase{"At120File1First", 1, true, true, "EANCode", "ArtCols1.conf"},
                      LayoutCase{"At120FallsBackToFile0", 1, true, false, "SuchBegriff",
                                 "ArtCols1.conf"}),
    [](const auto& info) { return std::string(info.param.name); });

// The quick filter on "O'Neil" finds that article and no other; the count says so.
TEST_F(TFormArtikelTest, QuickFilterWithAQuote) {
    // The slots of the settings count from 1, the dialog's controls from 0. The name is in small
    // letters on purpose: the filter text below carries the field's own spelling, SuchBegriff.
    DatenModulIni()->Artikel.Filter[1] = QStringLiteral("suchbegriff");
    DatenModulIni()->Artikel.Filter[2] = QStringLiteral("SuchCode");
    show(Way::Normal);
    vx::test::ScriptedWindows windows;
    int height2 = 0, height5 = 0;
    windows.onModal(QStringLiteral("TDlgArtikelFilter"), [&](vx::ui::Form& f) {
        auto& d = static_cast<TDlgArtikelFilter&>(f);
        height2 = d.height();
        d.EditFilter[0]->setText(QStringLiteral("O'Neil"));
        d.ButtonFilter->click();
        return d.modalResult();
    });
    form->QuickFilter();
    // The quote inside the value is doubled, as a filter literal needs it; undoubled it would end
    // the literal after the O.
    EXPECT_EQ(form->FilterText, "SuchBegriff='O''Neil'");
    EXPECT_EQ(artikel().recordCount(), 1);
    EXPECT_EQ(current(), "A1");
    EXPECT_TRUE(form->ButtonFilter->defaultAction()->isChecked());
    dialogs.expect(MessageKind::Information, "Anzahl Artikel: 1");
    form->item(QStringLiteral("WievieleArtikel1"))->trigger();

    // Five slots make the dialog three rows higher than two.
    for (int n = 3; n <= 5; ++n)
        DatenModulIni()->Artikel.Filter[n] = QStringLiteral("IDa");
    windows.onModal(QStringLiteral("TDlgArtikelFilter"), [&](vx::ui::Form& f) {
        height5 = f.height();
        return DialogResult::Cancel;
    });
    form->QuickFilter();
    // Two slots were in use at the first opening and five at the second, so the heights differ by
    // three row distances.
    EXPECT_EQ(height5 - height2, 3 * form->quickFilterDialog()->rowDistance());
    // The settings are not part of the window, so the slots are emptied by hand to keep them out
    // of later tests.
    for (int n = 1; n <= 5; ++n)
        DatenModulIni()->Artikel.Filter[n].clear();
}

// A quick-filter slot on a lookup field offers its list with a clear button and filters by the
// key chosen; cleared, it filters by nothing.
TEST_F(TFormArtikelTest, QuickFilterLookupFiltersByTheChosenKey) {
    vx::test::addPlain(*dm->TWarengruppen, {{"IDa", "WG1"}, {"Bezeichnung", "Schrauben"}});
    dm->TWarengruppen->refresh();
    // Only the first article gets the product group, so filtering by WG1 must leave one record out
    // of three.
    artikel().first();
    artikel().edit();
    artikel().fieldByName(QStringLiteral("WarenGruppeIDa")).setValue(QStringLiteral("WG1"));
    artikel().post();
    DatenModulIni()->Artikel.Filter[1] = QStringLiteral("WarenGruppeIDa");
    show(Way::Normal);
    vx::test::ScriptedWindows windows;
    bool clearFirst = false;
    windows.onModal(QStringLiteral("TDlgArtikelFilter"), [&](vx::ui::Form& f) {
        auto& d = static_cast<TDlgArtikelFilter&>(f);
        EXPECT_EQ(d.kind(0), TDlgArtikelFilter::Lookup);
        EXPECT_FALSE(d.ComboBoxFilter[0]->isHidden());
        EXPECT_FALSE(d.ButtonDel[0]->isHidden());
        EXPECT_TRUE(d.EditFilter[0]->isHidden());
        EXPECT_EQ(d.ComboBoxFilter[0]->count(), 1);
        d.ComboBoxFilter[0]->setCurrentIndex(0);
        // The entry is chosen first in both runs, so the second one shows that the clear button
        // really takes a choice back.
        if (clearFirst)
            d.ButtonDel[0]->click();
        d.ButtonFilter->click();
        return d.modalResult();
    });
    form->QuickFilter();
    // The key goes into the filter, not the text "Schrauben" that belongs to it.
    EXPECT_EQ(form->FilterText, "WarenGruppeIDa='WG1'");
    EXPECT_EQ(artikel().recordCount(), 1);
    clearFirst = true;
    form->QuickFilter();
    EXPECT_TRUE(form->FilterText.isEmpty());
    EXPECT_EQ(artikel().recordCount(), 3);
    DatenModulIni()->Artikel.Filter[1].clear();
}

TEST_F(TFormArtikelTest, QuickFilterSettingWithAnUnknownField) {
    // The article table has no field of this name. The slot is reported and left unused, but the
    // dialog still opens, so both a message and a window have to be provided for.
    DatenModulIni()->Artikel.Filter[1] = QStringLiteral("Farbe");
    show(Way::Normal);
    vx::test::ScriptedWindows windows;
    windows.onModal(QStringLiteral("TDlgArtikelFilter"),
                    [](vx::ui::Form&) { return DialogResult::Cancel; });
    dialogs.expect(MessageKind::Error,
                   "Feld \"Farbe\" zum Filtern nicht in der Artikeltabelle vorhanden!");
    form->QuickFilter();
    EXPECT_EQ(form->quickFilterDialog()->kind(0), TDlgArtikelFilter::Unused);
    DatenModulIni()->Artikel.Filter[1].clear();
}

// The filter page: two conditions from the editor, applied, saved and loaded again.
TEST_F(TFormArtikelTest, FilterPageBuildsSavesAndLoads) {
    show(Way::Normal);
    form->PageControl->setCurrentIndex(TFormArtikel::TabSheetFilter);
    ASSERT_GT(form->ComboBoxFeld->count(), 0);
    const auto choose = [&](const char* label) {
        const int i = form->ComboBoxFeld->findText(QString::fromUtf8(label));
        ASSERT_GE(i, 0) << label;
        form->ComboBoxFeld->setCurrentIndex(i);
        // Choosing in code does not emit activated(), which a user's choice would; without it the
        // editor would not learn of the new field.
        Q_EMIT form->ComboBoxFeld->activated(i);
    };
    choose("SuchBegriff");
    form->ComboBoxOperator->setCurrentIndex(0);
    form->EditFilter->setText(QStringLiteral("O'Neil"));
    form->ButtonNeu->click();
    // Fields are offered under their display label, while the line built from them uses the field
    // name Verfuegbar.
    choose("Verfügbar");
    form->ComboBoxOperator->setCurrentIndex(vx::articles::Kleiner);
    form->EditFilter->setText(QStringLiteral("5"));
    form->ButtonNeu->click();
    const QStringList lines{"SuchBegriff = 'O''Neil'", "und Verfuegbar < 5"};
    EXPECT_EQ(form->filterLines(), lines);
    form->ButtonSetFilter->click();
    // Verfuegbar is a calculated field. Its condition stays out of the filter text and is kept in
    // the LagerFilter members, so the text holds the first condition alone.
    EXPECT_EQ(form->FilterText, "SuchBegriff='O''Neil'");
    EXPECT_TRUE(form->filter().LagerFilterAktiv);
    EXPECT_EQ(form->filter().LagerFilterOperator, 3);

    const QString path = QDir(vx::os::programFolder()).filePath("test.far");
    // Each click that opens a file dialog needs its own answer, given beforehand.
    dialogs.expectFiles({path});
    form->ButtonSpeichern->click();
    // Empties the list, so the lines compared after loading can only have come from the file.
    form->ClearFilterEditor();
    dialogs.expectFiles({path});
    form->ButtonLaden->click();
    EXPECT_EQ(form->filterLines(), lines);

    // A malformed file is refused and the list stays as it was.
    QFile bad(path);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The quote is never closed, so the line cannot be read as a condition. The pattern for the
    // message accepts any text that is not empty.
    bad.write("SuchBegriff = 'offen\r\n");
    bad.close();
    dialogs.expectFiles({path});
    dialogs.expectMatch(MessageKind::Error, QRegularExpression("."));
    form->ButtonLaden->click();
    EXPECT_EQ(form->filterLines(), lines);

    form->ListBoxFilter->setCurrentRow(0);
    form->ButtonEntfernen->click();
    // The second line moves to the front and loses its "und", since a first condition has nothing
    // before it to be joined to.
    EXPECT_EQ(form->filterLines(), QStringList{"Verfuegbar < 5"});
}

// Ties a field to the entries its list must offer and to the line its choice must produce.
struct LookupCase {
    const char* name;
    const char* field;
    QStringList items;  // the lookup's entries
    int chosen;         // -1: none
    const char* line;   // what "Hinzufügen" adds; "" nothing
};

class FilterLookupTest : public TFormArtikelTest,
                         public ::testing::WithParamInterface<LookupCase> {};

// A lookup field takes its value from its list: the key of the entry chosen in quotes, '' for
// none; an input list shows only its own entries; Del clears the choice.
TEST_P(FilterLookupTest, TheLookupGivesTheKeyOfItsList) {
    const LookupCase& c = GetParam();
    vx::test::addPlain(*dm->TWarengruppen, {{"IDa", "WG1"}, {"Bezeichnung", "Schrauben"}});
    vx::test::addPlain(*dm->TWarengruppen, {{"IDa", "WG2"}, {"Bezeichnung", "Muttern"}});
    vx::test::addPlain(*dm->TMwStSaetze, {{"ID", 1}, {"Bezeichnung", "voll"}});
    // Both input lists share one table and are told apart by Kennung: SpracheIDa draws on list 3
    // and KennungIDa on list 15. With rows of both present, an entry from the wrong list would
    // show up in the comparison.
    for (const auto& [liste, ida, text] :
         {std::tuple{3, "DE", "Deutsch"}, {3, "EN", "Englisch"}, {15, "K1", "Kennung eins"}})
        vx::test::addPlain(*dm->TELLink, {{"Kennung", liste}, {"IDa", ida}, {"Bezeichnung", text}});
    for (vx::db::Table* t : {dm->TWarengruppen, dm->TMwStSaetze, dm->TELLink})
        t->refresh();
    show(Way::Normal);
    form->PageControl->setCurrentIndex(TFormArtikel::TabSheetFilter);
    const int i = form->ComboBoxFeld->findText(
        artikel().fieldByName(QString::fromLatin1(c.field)).displayLabel());
    ASSERT_GE(i, 0);
    form->ComboBoxFeld->setCurrentIndex(i);
    Q_EMIT form->ComboBoxFeld->activated(i);
    form->ComboBoxOperator->setCurrentIndex(vx::articles::Gleich);
    QComboBox* lookup = form->DBLookupComboBoxFilter;
    EXPECT_FALSE(lookup->isHidden());
    EXPECT_TRUE(form->EditFilter->isHidden());
    QStringList items;
    for (int n = 0; n < lookup->count(); ++n)
        items << lookup->itemText(n);
    EXPECT_EQ(items, c.items);
    EXPECT_FALSE(form->ButtonNeu->isEnabled()) << "nothing chosen yet";
    // A case without a choice still picks entry 0 first, as qMax(0, -1) gives 0, so that the Del
    // key has something to clear.
    lookup->setCurrentIndex(qMax(0, c.chosen));
    Q_EMIT lookup->activated(lookup->currentIndex());
    EXPECT_TRUE(form->ButtonNeu->isEnabled());
    if (c.chosen < 0) {
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QCoreApplication::sendEvent(lookup, &del);
        EXPECT_EQ(lookup->currentIndex(), -1);
    }
    // Calls the handler itself, so the line is built whatever state the button has after Del. With
    // nothing chosen the value becomes an empty literal, which filters for articles without a
    // group.
    form->ButtonNeuClick();
    EXPECT_EQ(form->filterLines(), QStringList{QString::fromUtf8(c.line)});
}

// Entries show key and text with two blanks between them, but only the key reaches the line. It is
// quoted even for the numeric MwStSatzID.
INSTANTIATE_TEST_SUITE_P(
    Table, FilterLookupTest,
    ::testing::Values(
        LookupCase{"ProductGroup",
                   "WarenGruppeIDa",
                   {"WG1  Schrauben", "WG2  Muttern"},
                   1,
                   "WarenGruppeIDa = 'WG2'"},
        LookupCase{"NoneChosen",
                   "WarenGruppeIDa",
                   {"WG1  Schrauben", "WG2  Muttern"},
                   -1,
                   "WarenGruppeIDa = ''"},
        LookupCase{"VatRateByNumber", "MwStSatzID", {"1  voll"}, 0, "MwStSatzID = '1'"},
        LookupCase{"InputListThree",
                   "SpracheIDa",
                   {"DE  Deutsch", "EN  Englisch"},
                   1,
                   "SpracheIDa = 'EN'"},
        LookupCase{"InputListFifteen", "KennungIDa", {"K1  Kennung eins"}, 0, "KennungIDa = 'K1'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TFormArtikelTest, PagesKeepTheirIndexesWhenHidden) {
    make();
    // Hidden pages are still counted, so the page constants stay valid as tab indexes; removing a
    // page instead would shift every page after it.
    EXPECT_EQ(form->PageControl->count(), int(TFormArtikel::PageCount));
    EXPECT_FALSE(form->PageControl->isTabVisible(TFormArtikel::TabSheetWaehrungen));
    EXPECT_FALSE(form->PageControl->isTabVisible(TFormArtikel::TabSheetBild));
    EXPECT_EQ(form->PageControl->widget(TFormArtikel::TabSheetFilter)->objectName(),
              "TabSheetFilter");
    EXPECT_EQ(form->helpCode(), 20000);
}

}  // namespace

namespace {

// The switch that hides blocked articles lives in the employee's options: the menu's check mark
// and the cursor follow it at show and on each click, a click marks the options for writing back
// and leaves a filter that was on in force.
TEST_F(TFormArtikelTest, HidingBlockedArticlesFollowsTheEmployeesSwitch) {
    ASSERT_TRUE(artikel().locate(QStringLiteral("IDa"), {QStringLiteral("C3")}));
    artikel().edit();
    f("Gesperrt").setValue(true);
    artikel().post();
    vx::core::UserOptionen o;
    o.ArtikelGesperrteAusblenden = true;
    // Handed over before the window is shown, because showing it reads the switch from these
    // options.
    make().setOptionen([&o] { return &o; });
    show(Way::Normal);
    QAction* menu = form->item(QStringLiteral("GesperrteArtikelausblenden1"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_TRUE(menu->isChecked());
    EXPECT_EQ(artikel().recordCount(), 2);
    // Following the switch at show is no change of it, so nothing may be marked for writing back.
    EXPECT_FALSE(o.Geaendert);

    // Articles without a search code: A1 and C3; B2 has one.
    form->FilterText = QStringLiteral("SuchCode=Null");
    form->ApplyArtikelFilter(true);
    const struct {
        bool hidden;
        int count;
    } clicks[] = {{false, 2}, {true, 1}, {false, 2}};
    // The filter leaves A1 and C3, and C3 is blocked. The switch starts as on, so the first click
    // shows both, the second hides C3 and leaves one, the third shows both again.
    for (const auto& c : clicks) {
        // Reset before each click, so that the mark checked below comes from this click and not
        // from an earlier one.
        o.Geaendert = false;
        menu->trigger();
        EXPECT_EQ(o.ArtikelGesperrteAusblenden, c.hidden);
        EXPECT_TRUE(o.Geaendert);
        EXPECT_EQ(menu->isChecked(), c.hidden);
        EXPECT_EQ(artikel().recordCount(), c.count);
        EXPECT_TRUE(form->ButtonFilter->defaultAction()->isChecked()) << "the filter stays on";
    }

    // Changed elsewhere while the list was away: the next show follows.
    form->hide();
    // The third click left the switch off, so turning it on here is a real change that the window
    // can only notice at its next show.
    o.ArtikelGesperrteAusblenden = true;
    form->show();
    EXPECT_TRUE(menu->isChecked());
    EXPECT_EQ(artikel().recordCount(), 1);
}

// Without the employee's options the window keeps the switch itself.
TEST_F(TFormArtikelTest, HidingBlockedArticlesWithoutOptions) {
    ASSERT_TRUE(artikel().locate(QStringLiteral("IDa"), {QStringLiteral("A1")}));
    artikel().edit();
    f("Gesperrt").setValue(true);
    artikel().post();
    show(Way::Normal);
    QAction* menu = form->item(QStringLiteral("GesperrteArtikelausblenden1"));
    EXPECT_FALSE(menu->isChecked());
    EXPECT_EQ(artikel().recordCount(), 3);
    menu->trigger();
    // With no options to write to, the click lands in the window's own filter settings.
    EXPECT_TRUE(form->filter().GesperrteAusblenden);
    EXPECT_TRUE(menu->isChecked());
    EXPECT_EQ(artikel().recordCount(), 2);
    // The blocked article is the one hidden, so the cursor must not be left standing on it.
    EXPECT_NE(current(), u"A1");
}

}  // namespace
