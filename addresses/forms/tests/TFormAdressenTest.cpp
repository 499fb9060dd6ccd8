/*
 * These tests drive the address list window against a small set of stored addresses and check what
 * the user would notice: the current record, the page, whether the window stays open, which
 * dialogs appear and what the list hands back. A test picks a mode, shows the form, sends it a
 * key, click or menu action, and then reads the table and the form again; parameterised tables run
 * the same path over several modes or inputs. Results travel through process-wide state such as
 * TakeResult, the module registry, the catalogue and the scan result, so they are reset around the
 * tests that use them. Expected messages and scripted modal windows have to be set up before the
 * action that raises them.
 */
#include "addresses/BankAccountRules.h"
#include "addresses/forms/AddressListRegistration.h"
#include "addresses/forms/TFormAdressen.h"
#include "addresses/tests/AddressFixture.h"
#include "core/employees/EmployeeRights.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/ColumnLayout.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Dialling.h"
#include "shell/ModuleRegistry.h"
#include "shell/search/ScanResult.h"
#include "shell/search/forms/TDlgSchnellsuche.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// The mode is not one setting of the form but a combination that show() builds: in Module the take
// button is hidden, in Selection it is visible and enabled, in Global it is visible but disabled
// and the form's global flag is set as well.
enum class Mode { Module, Selection, Global };

// Three addresses, the list window over them and a jump request of the test's own; works
// switched off, processes on.
class TFormAdressenTest : public vx::test::AddressFixture {
protected:
    // The saved numbers are kept because the tests compare the current record with them. Each
    // address differs in name, postcode and town, so a search under any of those sorts can land on
    // one definite record.
    TFormAdressenTest() : AddressFixture("Objekte=0\nVorgaenge=1") {
        vx::shell::ModuleRegistry::instance().setJumpRequest(&ziel);
        koeln = saveAddress({{"Name1", QStringLiteral("Köln GmbH")},
                             {"Plz", QStringLiteral("50667")},
                             {"LandIDa", QStringLiteral("D")},
                             {"Ort", QStringLiteral("Köln")}});
        muenchen = saveAddress({{"Name1", QStringLiteral("München AG")},
                                {"Plz", QStringLiteral("80331")},
                                {"LandIDa", QStringLiteral("D")},
                                {"Ort", QStringLiteral("München")}});
        amsterdam = saveAddress({{"Name1", QStringLiteral("Amsterdam BV")},
                                 {"Plz", QStringLiteral("1011")},
                                 {"LandIDa", QStringLiteral("NL")},
                                 {"Ort", QStringLiteral("Amsterdam")}});
        // Static members outlive a form and would carry over from the test before. Starting from
        // -1 also gives later checks for 0 a meaning: the form must have written that 0 itself
        // when it was shown.
        TFormAdressen::TakeResult = -1;
        TFormAdressen::GotoAnsprechpartnerID = -1;
    }
    ~TFormAdressenTest() override {
        // The form goes first, while the registry, the jump request and the tables of the base
        // fixture still exist. The registry holds a plain pointer to ziel, so it is set back to
        // null before that member is destroyed.
        form.reset();
        vx::shell::ModuleRegistry::instance().clear();
        vx::shell::ModuleRegistry::instance().setJumpRequest(nullptr);
    }

    // When a form exists already, the new one is built before the assignment destroys the old one.
    // A test that must not have two at once resets form itself first.
    TFormAdressen& make() {
        form = std::make_unique<TFormAdressen>();
        return *form;
    }
    // Tests that have to prepare the form before it appears call make() first; otherwise it is
    // built here. A second call reuses the same form, so its first-show state carries over from
    // one mode to the next.
    void show(Mode mode) {
        if (!form)
            make();
        // Button and global flag are set before form->show(), because what the form does on
        // showing, such as restoring the last position or setting the caption, depends on them.
        form->ToolButtonTake->setVisible(mode != Mode::Module);
        form->ToolButtonTake->setEnabled(mode == Mode::Selection);
        form->setGlobalMode(mode == Mode::Global);
        form->show();
    }
    // Hands the key straight to the form's preview handler, without event delivery to a widget.
    // The result tells whether the form consumed the key, which is a separate question from
    // whether the key had an effect.
    bool key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, k, mods);
        return form->previewKeyDown(e);
    }
    int current() { return f("ID").asInteger(); }
    // A failed ASSERT in a helper leaves the helper, not the test. The test then goes on from the
    // wrong record, so the first reported failure is the one to look at.
    void goTo(int id) { ASSERT_TRUE(adressen().locate(QStringLiteral("ID"), {id})); }
    // Writes the remembered position into the record of user 1. It has to run before the first
    // show in module mode, since that is when the position is read back.
    void storePosition(int id, int tab, int index) {
        vx::db::Table& b = *dm->TBenutzer;
        ASSERT_TRUE(b.locate(QStringLiteral("ID"), {1}));
        b.edit();
        b.fieldByName(QStringLiteral("LinkAdresseID")).setValue(id);
        b.fieldByName(QStringLiteral("LinkAdresseTab")).setValue(tab);
        b.fieldByName(QStringLiteral("LinkAdresseIndex")).setValue(index);
        b.post();
    }

    // Registered by address in the constructor, so tests can both place a request here and see
    // what the form made of it. DatensatzArt is 0 when no request is pending.
    vx::shell::GotoZiel ziel;
    std::unique_ptr<TFormAdressen> form;
    int koeln = 0, muenchen = 0, amsterdam = 0;
};

struct KeyCase {
    const char* name;
    Mode mode;
    int key;
    bool closes;
    // 0 means that no other module was asked for.
    int nextModule;
};

class ListKeysTest : public TFormAdressenTest, public ::testing::WithParamInterface<KeyCase> {};

// Alt+0 closes only the module window; Alt+5 without works goes to the processes; the module
// keys do nothing while choosing.
TEST_P(ListKeysTest, ModesAndKeys) {
    const KeyCase& c = GetParam();
    show(c.mode);
    // The key counts as handled even in the modes where it does nothing, so it does not travel on
    // to the focused control.
    EXPECT_TRUE(key(c.key, Qt::AltModifier));
    EXPECT_EQ(!form->isVisible(), c.closes);
    EXPECT_EQ(form->nextModule(), c.nextModule);
}

// Both Alt+5 and Alt+6 expect 6 in module mode: the fixture switches works off with Objekte=0, and
// the number of the processes takes the place of 5. In the other modes the same keys leave the
// window open and the next module at 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ListKeysTest,
    ::testing::Values(KeyCase{"ModuleAlt0Closes", Mode::Module, Qt::Key_0, true, 0},
                      KeyCase{"SelectionAlt0Stays", Mode::Selection, Qt::Key_0, false, 0},
                      KeyCase{"GlobalAlt0Stays", Mode::Global, Qt::Key_0, false, 0},
                      KeyCase{"ModuleAlt5WithoutWorksGoesToProcesses", Mode::Module, Qt::Key_5,
                              true, 6},
                      KeyCase{"SelectionAlt5Stays", Mode::Selection, Qt::Key_5, false, 0},
                      KeyCase{"ModuleAlt3GoesToDocuments", Mode::Module, Qt::Key_3, true, 3},
                      KeyCase{"GlobalAlt2Stays", Mode::Global, Qt::Key_2, false, 0},
                      KeyCase{"ModuleAlt6GoesToProcesses", Mode::Module, Qt::Key_6, true, 6},
                      KeyCase{"GlobalAlt6Stays", Mode::Global, Qt::Key_6, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TFormAdressenTest, AltWithCtrlIsNoModuleKey) {
    show(Mode::Module);
    // Without Ctrl this is the key that closes the module window. On Windows AltGr arrives as
    // Ctrl+Alt, so a character typed with it must not count as a module key.
    key(Qt::Key_0, Qt::AltModifier | Qt::ControlModifier);
    EXPECT_TRUE(form->isVisible());
}

struct ClickCase {
    const char* name;
    Mode mode;
    bool marking;
    const char* ran;  // the command the click ran, "" none
    bool taken;
};

class DoubleClickTest : public TFormAdressenTest,
                        public ::testing::WithParamInterface<ClickCase> {};

// Mark mode before taking, taking before the editor.
TEST_P(DoubleClickTest, Order) {
    const ClickCase& c = GetParam();
    QStringList ran;
    // Both commands are replaced by recorders that note their name, so the test sees which one the
    // click ran and that no second one followed. They are in the catalogue before the form is
    // built.
    for (const char* name : {"MarkierungUmschalten", "ButtonAdresse"})
        vx::ui::catalogue().addCommand(QLatin1String(name),
                                       [&ran, name](QWidget*) { ran << QLatin1String(name); });
    make();
    form->ToolButtonMarkieren->defaultAction()->setEnabled(true);
    form->ToolButtonMarkieren->defaultAction()->setChecked(c.marking);
    show(c.mode);
    goTo(muenchen);
    // The handler is called directly, so no mouse position over a grid row is needed; the record
    // it acts on is the one goTo() made current.
    form->DBGridAdressenDblClick();
    EXPECT_EQ(ran.join(u','), QString::fromLatin1(c.ran));
    // When nothing is taken the value is 0 and not the fixture's -1, because showing the list has
    // already cleared it.
    EXPECT_EQ(TFormAdressen::TakeResult, c.taken ? muenchen : 0);
    EXPECT_EQ(form->isVisible(), !c.taken);
}

// The first two rows differ only in the marking flag. With it set, the click runs
// MarkierungUmschalten and the selection list stays open; without it, no command runs, TakeResult
// becomes the number of the current address and the list closes.
INSTANTIATE_TEST_SUITE_P(
    Table, DoubleClickTest,
    ::testing::Values(
        ClickCase{"MarkModeMarks", Mode::Selection, true, "MarkierungUmschalten", false},
        ClickCase{"SelectionTakes", Mode::Selection, false, "", true},
        ClickCase{"GlobalOpensTheEditor", Mode::Global, false, "ButtonAdresse", false},
        ClickCase{"ModuleOpensTheEditor", Mode::Module, false, "ButtonAdresse", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The selection routine: positioned on the preset number, captioned, the take hands the
// number back; closing without taking answers nothing and leaves 0.
TEST_F(TFormAdressenTest, SelectionModeTakesTheAddress) {
    // Registration supplies both ends used below: the registry can then create the list by its
    // class name, and the catalogue can answer the AdresseWaehlen pick. The fixture's own form
    // stays empty in this test.
    vx::addresses::registerAddressList(vx::ui::catalogue());
    ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormAdressen")));
    TFormAdressen* list = vx::addresses::formAdressen();
    ASSERT_NE(list, nullptr);
    const QString client = mandanten()
                               .lookup(QStringLiteral("ID"), {1}, QStringLiteral("Bezeichnung"))
                               .value(0)
                               .toString();
    QString caption;
    int shownOn = 0;
    // Captured by reference, so the one handler takes the address in the first round and closes
    // without taking in the second.
    bool take = true;
    vx::test::ScriptedWindows windows;
    // The handler runs in place of the modal loop and its return value is the dialog result.
    // Caption and position are read inside it because they are wanted as they stand while the list
    // is open.
    windows.onModal(QStringLiteral("TFormAdressen"), [&](vx::ui::Form& f) {
        auto& l = static_cast<TFormAdressen&>(f);
        caption = l.windowTitle();
        shownOn = current();
        // The preset number has been consumed by now: it positioned the list and was then cleared,
        // so that a close without taking leaves 0.
        EXPECT_EQ(TFormAdressen::TakeResult, 0);
        if (take)
            l.ToolButtonTake->click();
        else
            l.close();
        return l.modalResult();
    });
    // TakeResult works in both directions. Before the pick it names the address to start on,
    // afterwards it holds the one taken; here both are Amsterdam because the handler takes the
    // record it was placed on.
    TFormAdressen::TakeResult = amsterdam;
    EXPECT_EQ(vx::ui::catalogue().pick(QStringLiteral("AdresseWaehlen"), {}),
              QString::number(amsterdam));
    EXPECT_EQ(caption, client + QStringLiteral(" - Adresse auswählen"));
    EXPECT_EQ(shownOn, amsterdam);
    EXPECT_EQ(TFormAdressen::TakeResult, amsterdam);
    // The same list object also serves as the module window, where the take button is hidden, so
    // the selection routine has to put the button back.
    EXPECT_TRUE(list->ToolButtonTake->isHidden());

    // The second round starts on another preset. Finding Köln shows that the list is positioned
    // anew for each pick, and the empty answer with TakeResult 0 shows that neither the preset nor
    // the earlier choice leaks out.
    take = false;
    TFormAdressen::TakeResult = koeln;
    EXPECT_EQ(vx::ui::catalogue().pick(QStringLiteral("AdresseWaehlen"), {}), std::nullopt);
    EXPECT_EQ(shownOn, koeln);
    EXPECT_EQ(TFormAdressen::TakeResult, 0);
    // The registry destroys the list it created, and the accessor must not go on returning the old
    // pointer.
    vx::shell::ModuleRegistry::instance().runShutdown();
    EXPECT_EQ(vx::addresses::formAdressen(), nullptr);
}

// The main window's addresses module shows the one list and goes on to the module it asked for.
TEST_F(TFormAdressenTest, ModuleWindowAnswersTheNextModule) {
    vx::addresses::registerAddressList(vx::ui::catalogue());
    vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
    ASSERT_TRUE(registry.hasModuleWindow(vx::shell::Modul::Adressen));
    ASSERT_TRUE(registry.create(QStringLiteral("TFormAdressen")));
    vx::test::ScriptedWindows windows;
    // Alt+3 closes the module window and leaves 3 as the next module, which showModule() passes on
    // to its caller.
    windows.onModal(QStringLiteral("TFormAdressen"), [](vx::ui::Form& f) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_3, Qt::AltModifier);
        f.previewKeyDown(e);
        return f.modalResult();
    });
    EXPECT_EQ(registry.showModule(vx::shell::Modul::Adressen), 3);
    // The handler for the same window name is replaced, so the second showing is a plain close.
    // The expected 0 also proves that the 3 of the first showing is not kept.
    windows.onModal(QStringLiteral("TFormAdressen"), [](vx::ui::Form& f) {
        f.close();
        return f.modalResult();
    });
    EXPECT_EQ(registry.showModule(vx::shell::Modul::Adressen), 0);
    registry.runShutdown();
}

TEST_F(TFormAdressenTest, GlobalModeCaptionAndNoTake) {
    show(Mode::Global);
    EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral(" - ADRESSEN GLOBAL")));
    goTo(koeln);
    // The button is disabled in global mode, and a disabled button ignores click(). Calling the
    // handler directly checks that the handler itself refuses to take.
    form->ToolButtonTakeClick();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(TFormAdressen::TakeResult, 0);
    form->close();
    // Closing ends the global mode and hides the take button, so the next showing starts out as a
    // module window unless its caller sets the mode again.
    EXPECT_FALSE(form->globalMode());
    EXPECT_TRUE(form->ToolButtonTake->isHidden());
}

struct RestoreCase {
    const char* name;
    // tab and index are what the user record holds before the show; page and choice are what the
    // form must display after it.
    int tab;
    int index;
    int page;
    int choice;
};

class FirstShowTest : public TFormAdressenTest,
                      public ::testing::WithParamInterface<RestoreCase> {};

// The first show in module mode restores address, page and sort, never the appointments page
// and no sort beyond the choices; later shows keep the list as it is.
TEST_P(FirstShowTest, RestoresTheLastPosition) {
    const RestoreCase& c = GetParam();
    storePosition(muenchen, c.tab, c.index);
    // Starting on a record other than the stored one makes the later check for München proof of a
    // restore and not of an unchanged position.
    goTo(koeln);
    show(Mode::Module);
    EXPECT_EQ(form->PageControl->currentIndex(), c.page);
    EXPECT_EQ(form->ComboBoxIndex->currentIndex(), c.choice);
    EXPECT_EQ(current(), muenchen);
    EXPECT_TRUE(form->firstShowDone());
    EXPECT_EQ(TFormAdressen::TakeResult, 0);
    form->close();
    // The list is moved while closed and then shown again on the same form. The stored München
    // must not be applied a second time, so Amsterdam stays current.
    goTo(amsterdam);
    form->show();
    EXPECT_EQ(current(), amsterdam);
}

// A stored appointments page falls back to the data page while its sort 4 is still applied, so
// page and sort are judged separately. A stored sort of 9 lies beyond the choices and leaves the
// box at 0, yet the page is restored.
INSTANTIATE_TEST_SUITE_P(
    Table, FirstShowTest,
    ::testing::Values(RestoreCase{"PageAndIndex", TFormAdressen::TabSheetAnsprechpartner, 2,
                                  TFormAdressen::TabSheetAnsprechpartner, 2},
                      RestoreCase{"NeverTheAppointmentsPage", TFormAdressen::TabSheetTermine, 4,
                                  TFormAdressen::TabSheetData, 4},
                      RestoreCase{"IndexOutOfRangeLeftUnset", TFormAdressen::TabSheetZusatzadressen,
                                  9, TFormAdressen::TabSheetZusatzadressen, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Choosing never restores; it counts as the first show, the global list does not.
TEST_F(TFormAdressenTest, NoRestoreWhenChoosing) {
    storePosition(muenchen, TFormAdressen::TabSheetAnsprechpartner, 2);
    // The order matters because both rounds use one form. Global comes first and must leave
    // firstShowDone() false; after Selection it is true and would stay so.
    for (const Mode mode : {Mode::Global, Mode::Selection}) {
        goTo(koeln);
        show(mode);
        EXPECT_EQ(current(), koeln);
        EXPECT_EQ(form->PageControl->currentIndex(), TFormAdressen::TabSheetData);
        EXPECT_EQ(form->firstShowDone(), mode == Mode::Selection);
        form->close();
    }
}

TEST_F(TFormAdressenTest, NoRecordKeyRestoresOnlySortAndPage) {
    // The stored position differs from the jump request in address, page and sort, so each check
    // below can tell which of the two sources was used.
    storePosition(koeln, TFormAdressen::TabSheetMemo, 1);
    goTo(amsterdam);
    // The key -10000 stands for no record: sort 4 and the given page are applied, but the table is
    // not moved. The current address therefore stays Amsterdam, neither the stored Köln nor a
    // failed lookup with its error message.
    ziel = {10, QStringLiteral("-10000"), 4, TFormAdressen::TabSheetInfos, true};
    show(Mode::Module);
    EXPECT_EQ(form->ComboBoxIndex->currentIndex(), 4);
    EXPECT_EQ(adressen().indexName(), QStringLiteral("OrtIdx"));
    EXPECT_EQ(form->PageControl->currentIndex(), TFormAdressen::TabSheetInfos);
    EXPECT_EQ(current(), amsterdam);
    // A request is used once. Were it left in place, the next show would jump again.
    EXPECT_EQ(ziel.DatensatzArt, 0);
}

TEST_F(TFormAdressenTest, JumpToAMissingAddressIsClearedAfterTheError) {
    ziel = {10, QStringLiteral("4711")};
    // The message appears during show(), so it has to be expected before the call.
    dialogs.expect(MessageKind::Error, QStringLiteral("Adresse Nummer 4711 nicht gefunden!"));
    show(Mode::Module);
    EXPECT_EQ(ziel.DatensatzArt, 0);
    // The failed request was cleared in spite of the error, and this second one is served on a
    // later show. Jumps are thus not tied to the first show, unlike the stored position.
    ziel = {10, QString::number(muenchen)};
    form->close();
    form->show();
    EXPECT_EQ(current(), muenchen);
    EXPECT_EQ(ziel.DatensatzArt, 0);
}

struct SearchCase {
    const char* name;
    int choice;
    const char* text;
    const char* error;  // "" none
    int expected;       // 0 koeln, 1 muenchen, 2 amsterdam
};

class ListSearchTest : public TFormAdressenTest,
                       public ::testing::WithParamInterface<SearchCase> {};

TEST_P(ListSearchTest, SearchesUnderTheChoice) {
    const SearchCase& c = GetParam();
    show(Mode::Module);
    goTo(muenchen);
    form->ComboBoxIndex->setCurrentIndex(c.choice);
    // The change handler is called explicitly after the index is set, so the table is certain to
    // be sorted by the new choice before the search starts.
    form->ComboBoxIndexChange();
    form->EditSuchtext->setText(QString::fromUtf8(c.text));
    // Tests the first character, so an empty string means that no message is expected.
    if (*c.error)
        dialogs.expect(MessageKind::Error, QString::fromUtf8(c.error));
    form->SpeedButtonTake1->click();
    // The order has to match the numbers used in SearchCase::expected.
    const int ids[] = {koeln, muenchen, amsterdam};
    EXPECT_EQ(current(), ids[c.expected]);
}

// Under choice 3, "d-50" is split into country D and the digits 50 and finds Köln with 50667; bare
// digits search the own country, and "nl" alone goes to the Dutch address. Case does not matter
// for the country. The two rows with an error expect 1, which is München, the record the test
// started on: bad input must leave the position alone.
INSTANTIATE_TEST_SUITE_P(Table, ListSearchTest,
                         ::testing::Values(SearchCase{"LandPlzCountryAndDigits", 3, "d-50", "", 0},
                                           SearchCase{"LandPlzDigitsOwnCountry", 3, "50667", "", 0},
                                           SearchCase{"LandPlzCountryOnly", 3, "nl", "", 2},
                                           SearchCase{"NameAsTyped", 2, "Am", "", 2},
                                           SearchCase{"NumberNoWholeNumberDoesNotMove", 1, "abc",
                                                      "'abc' ist kein gültiger Integerwert", 1},
                                           SearchCase{"DebitorEmptyDoesNotMove", 5, "",
                                                      "'' ist kein gültiger Integerwert", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TFormAdressenTest, CloseQueryOverTheNotes) {
    show(Mode::Module);
    // Being in edit state is enough to raise the question; no field has to be changed.
    adressen().edit();
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Möchten Sie die Änderung der Notizen speichern?"),
                   DialogResult::Cancel);
    // Cancel keeps the window open and the edit pending, which is why the second close asks the
    // same question again. No throws the change away and closes, leaving the table in Browse.
    form->close();
    EXPECT_TRUE(form->isVisible());
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Möchten Sie die Änderung der Notizen speichern?"),
                   DialogResult::No);
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(adressen().state(), vx::db::State::Browse);
}

TEST_F(TFormAdressenTest, IndexSearchPositionsAndKeepsItsText) {
    make();
    QAction* item = form->item(QStringLiteral("IndexSuche1"));
    // The item has nothing to call until a search function is installed, and becomes enabled by
    // installing it.
    EXPECT_FALSE(item->isEnabled());
    QStringList started;
    // The text is passed by reference and belongs to the form. The function returns the number of
    // the address to go to.
    form->setIndexSuche([&](QWidget*, QString& text) {
        started << text;
        text = QStringLiteral("amst");
        return amsterdam;
    });
    EXPECT_TRUE(item->isEnabled());
    show(Mode::Module);
    goTo(koeln);
    // Triggered twice to see what the second search starts with: first the empty text, then the
    // "amst" that the first run left behind.
    item->trigger();
    item->trigger();
    EXPECT_EQ(current(), amsterdam);
    EXPECT_EQ(started, (QStringList{QString(), QStringLiteral("amst")}));
}

// A read-only employee may only open; the notes navigator is off for him.
TEST_F(TFormAdressenTest, ReadOnlyEmployeeGetsOnlyTheOpenKey) {
    login(1, true, true);
    // The open command is provided here, so that the open key has something to offer.
    vx::ui::catalogue().addCommand(QStringLiteral("ButtonAdresse"), [](QWidget*) {});
    show(Mode::Module);
    EXPECT_EQ(form->keyRights(), 4);
    EXPECT_FALSE(form->DBNavigatorNotiz->isEnabled());
    // F2 must not start an edit for this employee, so the table stays in Browse.
    key(Qt::Key_F2);
    EXPECT_EQ(adressen().state(), vx::db::State::Browse);
    form->close();
    // The same form is shown again after a new login. The rights are worked out at show time, so
    // keyRights() goes from 4 to 31 and the navigator is enabled without building a new form.
    login(1);
    form->show();
    EXPECT_EQ(form->keyRights(), 31);
    EXPECT_TRUE(form->DBNavigatorNotiz->isEnabled());
}

TEST_F(TFormAdressenTest, PagesKeepTheirIndexesWhenHidden) {
    // The switches are set before the form is built, since the checks below look at its pages
    // without ever showing it.
    setSystemSwitches("Termine=0\nLeistungen=0");
    make();
    // Pages are hidden, not removed. The TabSheet constants are used directly as page indexes,
    // also in stored positions and jump requests, so removing one page would shift the meaning of
    // those behind it. The object name of the filter page confirms that it still sits at its own
    // index.
    EXPECT_EQ(form->PageControl->count(), int(TFormAdressen::PageCount));
    EXPECT_FALSE(form->PageControl->isTabVisible(TFormAdressen::TabSheetTermine));
    EXPECT_FALSE(form->PageControl->isTabVisible(TFormAdressen::TabSheetLeistungen));
    EXPECT_EQ(form->PageControl->widget(TFormAdressen::TabSheetFilter)->objectName(),
              QStringLiteral("TabSheetFilter"));
    // Items nobody provides are disabled.
    EXPECT_FALSE(form->item(QStringLiteral("DruckListe"))->isEnabled());
}

// The quick search hands its choice and text to the list, which takes both and searches.
TEST_F(TFormAdressenTest, QuickSearchTakesTheChoiceAndSearches) {
    show(Mode::Module);
    goTo(koeln);
    vx::test::ScriptedWindows windows;
    windows.onModal(QStringLiteral("TDlgSchnellsuche"), [](vx::ui::Form& f) {
        auto& d = static_cast<TDlgSchnellsuche&>(f);
        // The list hands over its present sort choice as the starting row, which is 0 here. Row
        // and text set by the dialog are read back after Ok.
        EXPECT_EQ(d.SearchRow, 0);
        d.SearchRow = 2;
        d.SearchText = QStringLiteral("Am");
        return DialogResult::Ok;
    });
    EXPECT_TRUE(key(Qt::Key_F5));
    EXPECT_EQ(form->ComboBoxIndex->currentIndex(), 2);
    EXPECT_EQ(form->EditSuchtext->text(), QStringLiteral("Am"));
    EXPECT_EQ(adressen().indexName(), QStringLiteral("NameIdx"));
    EXPECT_EQ(current(), amsterdam);
}

struct MemoryCase {
    const char* name;
    Mode mode;
    // The number 10 denotes an address; the table uses 20 for an article.
    int kind;
    const char* error;  // "" none
    bool closes;
};

class QuickSearchMemoryTest : public TFormAdressenTest,
                              public ::testing::WithParamInterface<MemoryCase> {};

// The remembered record: an address is shown here; another kind closes the module window for
// the main window to follow, and is refused while choosing or in global mode.
TEST_P(QuickSearchMemoryTest, RememberedRecord) {
    const MemoryCase& c = GetParam();
    show(c.mode);
    goTo(koeln);
    vx::test::ScriptedWindows windows;
    // For another kind the key is merely passed on. The list does not look it up, so 4711 need not
    // exist.
    const QString key = c.kind == 10 ? QString::number(muenchen) : QStringLiteral("4711");
    windows.onModal(QStringLiteral("TDlgSchnellsuche"), [&](vx::ui::Form&) {
        // The dialog delivers a remembered record through the shared scan result, not through its
        // own members, and kRecordKey tells the list to read it there.
        vx::shell::scanResult() = {key, c.kind, true, -1};
        return TDlgSchnellsuche::kRecordKey;
    });
    if (*c.error)
        dialogs.expect(MessageKind::Error, QString::fromUtf8(c.error));
    form->QuickSearch();
    EXPECT_EQ(!form->isVisible(), c.closes);
    EXPECT_EQ(current(), c.kind == 10 ? muenchen : koeln);
    // An address is dealt with at once and its request cleared. Another kind stays in the jump
    // request, both when the module window closes for the main window to follow it and in the
    // refused cases, where the list remains open.
    EXPECT_EQ(ziel.DatensatzArt, c.kind == 10 ? 0 : c.kind);
    // The scan result is shared by the whole program and would otherwise reach later tests.
    vx::shell::scanResult() = {};
}

INSTANTIATE_TEST_SUITE_P(
    Table, QuickSearchMemoryTest,
    ::testing::Values(MemoryCase{"AddressShownHere", Mode::Selection, 10, "", false},
                      MemoryCase{"ArticleClosesTheModule", Mode::Module, 20, "", true},
                      MemoryCase{"ArticleRefusedWhenChoosing", Mode::Selection, 20,
                                 "Sie haben die Adressen zur Auswahl geöffnet.\rDer Wechsel zu "
                                 "einer anderen Tabelle ist hier nicht möglich!",
                                 false},
                      MemoryCase{"ArticleRefusedInGlobalMode", Mode::Global, 20,
                                 "Sie haben die Adresse Global aufgerufen.\rDie gewählte "
                                 "Funktion steht hier nicht zur Verfügung!",
                                 false}),
    [](const auto& info) { return std::string(info.param.name); });

struct NewDocumentKeyCase {
    const char* name;
    Mode mode;
    int writableGroups;
    bool runs;
};

class NewDocumentKeyTest : public TFormAdressenTest,
                           public ::testing::WithParamInterface<NewDocumentKeyCase> {};

// Ctrl+B starts a document for the address where the pop-up offers it: not while choosing, not
// for an employee who may write no document group.
TEST_P(NewDocumentKeyTest, OfferedAsThePopUpOffersIt) {
    const NewDocumentKeyCase& c = GetParam();
    int ran = 0;
    vx::ui::catalogue().addCommand(QStringLiteral("BelegZuAdresseAnlegen"),
                                   [&ran](QWidget*) { ++ran; });
    // The rights object is shared and returned by reference. The count is set before the show, so
    // that the list sees it when it works out what to offer.
    vx::core::BenutzerRechte().AnzahlBelegSchreiben = qint16(c.writableGroups);
    show(c.mode);
    // The key is consumed even when no document is started; the counter tells whether the command
    // ran, and that it ran just once.
    EXPECT_TRUE(key(Qt::Key_B, Qt::ControlModifier));
    EXPECT_EQ(ran, c.runs ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NewDocumentKeyTest,
    ::testing::Values(NewDocumentKeyCase{"Module", Mode::Module, 2, true},
                      NewDocumentKeyCase{"Choosing", Mode::Selection, 2, false},
                      NewDocumentKeyCase{"NoWriteRight", Mode::Module, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct EscCase {
    const char* name;
    Mode mode;
    bool keywordEdit, addressEdit;
    // What Esc did: the keyword or the address change cancelled, the list closed, the quick
    // search shown.
    bool keywordCancelled, addressCancelled, closes, quickSearch;
};

class EscChainTest : public TFormAdressenTest, public ::testing::WithParamInterface<EscCase> {};

// Esc undoes the innermost change first, then closes a choosing list, else searches.
TEST_P(EscChainTest, FirstMatchWins) {
    // Up to two changes are left open at the same time, one in the keywords and one in the
    // address. A single Esc may undo no more than one of them.
    const EscCase& c = GetParam();
    show(c.mode);
    goTo(koeln);
    vx::db::Table& stichworte = *dm->TStichworte;
    ASSERT_TRUE(stichworte.isOpen());
    if (c.addressEdit)
        adressen().edit();
    if (c.keywordEdit)
        stichworte.append();
    // Cancel ends the quick search at once, so its opening can be observed without it changing the
    // list.
    vx::test::ScriptedWindows windows;
    windows.onModal(QStringLiteral("TDlgSchnellsuche"),
                    [](vx::ui::Form&) { return DialogResult::Cancel; });
    // The focus has to be outside the search text, where Esc is not handled by the form.
    form->DBGridAdressen->setFocus();
    EXPECT_TRUE(key(Qt::Key_Escape));
    // A table is in Browse if it was never edited or if Esc cancelled the edit. In
    // KeywordBeforeAddress the keywords are back in Browse, while for the address both sides are
    // false: edited and not cancelled.
    EXPECT_EQ(stichworte.state() == vx::db::State::Browse, !c.keywordEdit || c.keywordCancelled);
    EXPECT_EQ(adressen().state() == vx::db::State::Browse, !c.addressEdit || c.addressCancelled);
    EXPECT_EQ(!form->isVisible(), c.closes);
    EXPECT_EQ(windows.shown().contains(QStringLiteral("TDlgSchnellsuche")), c.quickSearch);
    // Changes that Esc rightly left open are dropped here, so that the fixture takes the form and
    // the tables down without a pending edit.
    if (stichworte.state() != vx::db::State::Browse)
        stichworte.cancel();
    if (adressen().state() != vx::db::State::Browse)
        adressen().cancel();
}

// Each row removes the reason for the one before: without a keyword change the address change is
// undone, without any change a choosing list closes, and a module window, which does not close on
// Esc, opens the quick search.
INSTANTIATE_TEST_SUITE_P(
    Table, EscChainTest,
    ::testing::Values(
        EscCase{"KeywordBeforeAddress", Mode::Module, true, true, true, false, false, false},
        EscCase{"AddressChange", Mode::Selection, false, true, false, true, false, false},
        EscCase{"ChoosingListCloses", Mode::Selection, false, false, false, false, true, false},
        EscCase{"ModuleSearches", Mode::Module, false, false, false, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Enter in the search text searches, Esc there is swallowed, the arrows go to the list.
TEST_F(TFormAdressenTest, SearchTextKeys) {
    show(Mode::Module);
    // Choice 4 sorts by town, so "Mün" leads to München.
    form->ComboBoxIndex->setCurrentIndex(4);
    form->ComboBoxIndexChange();
    form->EditSuchtext->setText(QStringLiteral("Mün"));
    // keyClick() delivers the key to the edit field itself, while key() goes to the form's preview
    // handler. Both ways are needed, because the field and the form each have a say in Esc.
    QTest::keyClick(form->EditSuchtext, Qt::Key_Return);
    EXPECT_EQ(current(), muenchen);
    QTest::keyClick(form->EditSuchtext, Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    // Seen first by the form, Esc in the search text is left to it: no quick search opens.
    vx::test::ScriptedWindows windows;
    // The form decides by the focused control, so the focus is set explicitly before the preview
    // handler is called.
    form->EditSuchtext->setFocus();
    EXPECT_FALSE(key(Qt::Key_Escape));
    EXPECT_TRUE(windows.shown().isEmpty());
    EXPECT_EQ(form->EditSuchtext->text(), QStringLiteral("Mün"));
}

// The global address key: take button shown but disabled, the caption says so; all is undone
// when the list closes.
TEST_F(TFormAdressenTest, GlobalOpenerAndRightsAtShow) {
    vx::addresses::registerAddressList(vx::ui::catalogue());
    ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormAdressen")));
    TFormAdressen* list = vx::addresses::formAdressen();
    vx::test::ScriptedWindows windows;
    // Each flag starts with the opposite of the value expected below, so the test also fails if
    // the window is never shown and the handler never runs.
    bool takeShown = false, takeEnabled = true, functions = true, articles = true;
    QString caption;
    windows.onModal(QStringLiteral("TFormAdressen"), [&](vx::ui::Form& f) {
        auto& l = static_cast<TFormAdressen&>(f);
        // isHidden() asks about the button's own state. isVisible() would also depend on whether
        // the windows around it are on screen.
        takeShown = !l.ToolButtonTake->isHidden();
        takeEnabled = l.ToolButtonTake->isEnabled();
        caption = l.windowTitle();
        functions = l.item(QStringLiteral("Funktion1"))->isVisible();
        articles = l.ToolButtonArtikel->defaultAction()->isVisible();
        l.close();
        return l.modalResult();
    });
    vx::addresses::adressenGlobal(nullptr);
    EXPECT_TRUE(takeShown);
    EXPECT_FALSE(takeEnabled);
    EXPECT_TRUE(caption.endsWith(QStringLiteral(" - ADRESSEN GLOBAL")));
    EXPECT_FALSE(functions);
    EXPECT_FALSE(articles);
    EXPECT_FALSE(list->globalMode());
    // The list object goes on living after the global call, so function items, global flag and
    // take button have to be back to the module state before its next use.
    EXPECT_TRUE(list->item(QStringLiteral("Funktion1"))->isVisible());
    EXPECT_TRUE(list->ToolButtonTake->isHidden());
    vx::shell::ModuleRegistry::instance().runShutdown();
}

// The detail area: at most the window height less 241 pixels; the extra-data button hides it
// with the right panel and says so.
TEST_F(TFormAdressenTest, DetailAreaSizeAndToggle) {
    show(Mode::Module);
    // With a height of 700 the limit becomes 459. It follows the resize, so the grid above keeps
    // its share of the window.
    form->resize(form->width(), 700);
    EXPECT_EQ(form->PageControl->maximumHeight(), 700 - 241);
    QAction* zusatz = form->ToolButtonZusatz->defaultAction();
    // The action toggles: the first trigger hides the area and changes the tool tip to the
    // opposite offer, the second brings both back. The splitter button is hidden along with the
    // area it would adjust.
    zusatz->trigger();
    EXPECT_TRUE(form->PageControl->isHidden());
    EXPECT_TRUE(form->PanelRight->isHidden());
    EXPECT_EQ(zusatz->toolTip(), QStringLiteral("Zusatzdaten einblenden"));
    EXPECT_FALSE(form->ToolButtonSetSplitter->defaultAction()->isVisible());
    zusatz->trigger();
    EXPECT_FALSE(form->PageControl->isHidden());
    EXPECT_EQ(zusatz->toolTip(), QStringLiteral("Zusatzdaten ausblenden"));
}

// Alt+F2 opens the contact persons of the current address for looking, not for taking.
TEST_F(TFormAdressenTest, AltF2OpensTheContactPersons) {
    std::vector<bool> takeModes;
    vx::ui::catalogue().addPicker(QStringLiteral("AnsprechpartnerWaehlen"),
                                  [&](const vx::ui::PickRequest& r) {
                                      takeModes.push_back(r.takeMode);
                                      // An empty answer means that nothing was chosen, so the list
                                      // has nothing to act on afterwards.
                                      return std::optional<QString>();
                                  });
    show(Mode::Module);
    EXPECT_TRUE(key(Qt::Key_F2, Qt::AltModifier));
    // Comparing the whole vector checks that the picker was asked exactly once as well as in which
    // mode.
    EXPECT_EQ(takeModes, std::vector<bool>{false});
}

TEST_F(TFormAdressenTest, CountsTheAddresses) {
    show(Mode::Module);
    dialogs.expect(MessageKind::Information, QStringLiteral("Anzahl Adressen: 3"));
    form->item(QStringLiteral("WievieleAdressen1"))->trigger();
}

// The turnover page shows the current address's customer or supplier turnover and follows the
// address; closing the list lets go of the range.
TEST_F(TFormAdressenTest, TurnoverFollowsTheAddressAndTheKind) {
    vx::db::Table& umsatz = *dm->TUmsatz;
    // Code separates the two kinds: 1 is customer turnover, 2 is supplier turnover. The rows are
    // spread so that each combination of address and kind used below gives a telling count: Köln
    // has 1 and 1, München 2 and 0.
    add(umsatz, {{"Code", 1}, {"AdresseID", koeln}, {"Jahr", 2025}});
    add(umsatz, {{"Code", 1}, {"AdresseID", muenchen}, {"Jahr", 2025}});
    add(umsatz, {{"Code", 1}, {"AdresseID", muenchen}, {"Jahr", 2026}});
    add(umsatz, {{"Code", 2}, {"AdresseID", koeln}, {"Jahr", 2025}});
    show(Mode::Module);
    goTo(koeln);
    form->PageControl->setCurrentIndex(TFormAdressen::TabSheetUmsatz);
    EXPECT_EQ(umsatz.recordCount(), 1);
    goTo(muenchen);
    EXPECT_EQ(umsatz.recordCount(), 2);
    // Switching the kind applies to the current address at once, and the move to Köln afterwards
    // keeps the chosen kind: München has no supplier row, Köln has one.
    form->findChild<QRadioButton*>(QStringLiteral("RadioLieferantenUmsatz"))->click();
    EXPECT_EQ(umsatz.recordCount(), 0);
    goTo(koeln);
    EXPECT_EQ(umsatz.recordCount(), 1);
    form->close();
    // The table is shared through the data module. A range or index left on it would hide rows
    // from its next user.
    EXPECT_FALSE(umsatz.hasRange());
    EXPECT_TRUE(umsatz.indexName().isEmpty());
}

// Records the numbers offered; chooses none.
class OfferedNumbers : public vx::ui::Dialler {
public:
    // Both workstation checks answer yes, so nothing stops the way to choose().
    bool workstationConfirmed() const override { return true; }
    bool checkWorkstation() override { return true; }
    void dial(const QString&, const QString&) override {}
    // The entries are kept in the order offered, as name and number joined by a colon. The empty
    // answer means that no number was picked.
    std::optional<int> choose(const QString&, const QList<vx::ui::PhoneEntry>& entries) override {
        for (const vx::ui::PhoneEntry& e : entries)
            offered << e.name + u':' + e.number;
        return std::nullopt;
    }
    QStringList offered;
};

// Alt+D offers a couple's numbers under both names, otherwise the address's own.
TEST_F(TFormAdressenTest, DialOffersTheNumbersBySalutation) {
    // The flag on the salutation record marks a couple, not the presence of a second name: Dora
    // below is a second name without such a salutation.
    add(*dm->TAnreden, {{"IDa", QStringLiteral("EHE")}, {"PaarAnrede", true}});
    // For a couple, Telefon1 and TelefonMobil2 go under the first name, TelefonMobil and Telefon2
    // under the second. The four different numbers make a mix-up visible.
    const int paar = saveAddress({{"Name1", QStringLiteral("Anna")},
                                  {"Name2", QStringLiteral("Bert")},
                                  {"AnredeIDa", QStringLiteral("EHE")},
                                  {"Telefon1", QStringLiteral("111")},
                                  {"TelefonMobil2", QStringLiteral("222")},
                                  {"TelefonMobil", QStringLiteral("333")},
                                  {"Telefon2", QStringLiteral("444")}});
    const int einzeln = saveAddress({{"Name1", QStringLiteral("Carl")},
                                     {"Name2", QStringLiteral("Dora")},
                                     {"Telefon1", QStringLiteral("555")},
                                     {"TelefonMobil", QStringLiteral("666")},
                                     {"Telefon2", QStringLiteral("777")}});
    OfferedNumbers numbers;
    // The dialler is installed as a plain pointer to a local object, so it has to be taken out
    // again before the test ends.
    vx::ui::installDialler(&numbers);
    show(Mode::Module);
    goTo(paar);
    EXPECT_TRUE(key(Qt::Key_D, Qt::AltModifier));
    EXPECT_EQ(numbers.offered, (QStringList{"Anna:111", "Anna:222", "Bert:333", "Bert:444"}));
    numbers.offered.clear();
    goTo(einzeln);
    key(Qt::Key_D, Qt::AltModifier);
    // Without a couple's salutation the numbers all appear under Name1, in the order Telefon1,
    // TelefonMobil, Telefon2.
    EXPECT_EQ(numbers.offered, (QStringList{"Carl:555", "Carl:666", "Carl:777"}));
    vx::ui::installDialler(nullptr);
}

TEST_F(TFormAdressenTest, MinimisingTheListMinimisesTheProgram) {
    // The main window is not passed to the list, which has to find it by itself among the open
    // windows.
    QMainWindow main;
    main.show();
    show(Mode::Module);
    form->setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(main.isMinimized());
}

// Enter in the list acts as a double click: here it takes the address.
TEST_F(TFormAdressenTest, EnterInTheListTakes) {
    show(Mode::Selection);
    goTo(amsterdam);
    // The key goes to the grid itself, as it would when the user presses Enter on a row.
    QTest::keyClick(form->DBGridAdressen, Qt::Key_Return);
    EXPECT_EQ(TFormAdressen::TakeResult, amsterdam);
    EXPECT_FALSE(form->isVisible());
}

// A saved column file replaces the design columns; a column that is no address field is left
// out.
TEST_F(TFormAdressenTest, ColumnFileReplacesTheDesignColumns) {
    vx::ui::GridLayout saved;
    for (const char* field : {"Ort", "Bogus", "Name1"}) {
        vx::ui::ColumnLayout c;
        c.fieldName = QLatin1String(field);
        c.width = 120;
        c.title = c.fieldName;
        saved << c;
    }
    // The file has to be in place before the form is built, and under the name and number the form
    // looks for, because the columns are read without the form being shown.
    ASSERT_TRUE(
        vx::ui::saveGridLayout(vx::ui::layoutSavePath(QStringLiteral("AdrCols"), 0), saved));
    make();
    const vx::ui::GridLayout shown = form->DBGridAdressen->gridLayout();
    QStringList fields;
    for (const vx::ui::ColumnLayout& c : shown)
        fields << c.fieldName;
    // The saved order is kept with the unknown field dropped: Ort, Bogus, Name1 becomes Ort,
    // Name1.
    EXPECT_EQ(fields, (QStringList{"Ort", "Name1"}));
}

struct PhoneCase {
    const char* name;
    // 10 refers to an address, 11 to a contact person and 12 to an additional address.
    int tableNr;
    int target;  // 0 koeln, 1 muenchen, 2 amsterdam
    int page;
    bool missing;
};

class PhoneSearchTest : public TFormAdressenTest,
                        public ::testing::WithParamInterface<PhoneCase> {};

// A phone-index entry of an address, a contact person or an additional address leads to its
// address and page; an entry whose record is gone is reported and nothing moves.
TEST_P(PhoneSearchTest, GoesToTheEntrysAddress) {
    const PhoneCase& c = GetParam();
    const int ids[] = {koeln, muenchen, amsterdam};
    // Both detail records are created for each case, whichever kind is searched. Right after add()
    // the new record is the current one, so its ID can be read from the table just below.
    add(*dm->TAnsprechpartner,
        {{"AdresseID", ids[c.target]}, {"Name", QStringLiteral("Zora")}, {"Aktiv", true}});
    add(*dm->TZusatzadressen, {{"AdresseID", ids[c.target]}, {"Name1", QStringLiteral("Lager")}});
    const int detail =
        c.tableNr == 11   ? dm->TAnsprechpartner->fieldByName(QStringLiteral("ID")).asInteger()
        : c.tableNr == 12 ? dm->TZusatzadressen->fieldByName(QStringLiteral("ID")).asInteger()
                          : ids[c.target];
    make();
    QStringList texts;
    form->setTelefonSuche([&](QWidget*, QString& text) {
        texts << text;
        text = QStringLiteral("0221");
        // The search answers with the table number and the record's ID. 9999 matches no contact
        // person and stands for an entry whose record has been deleted.
        return std::pair{c.tableNr, c.missing ? 9999 : detail};
    });
    show(Mode::Module);
    // The list starts on an address other than the target: Amsterdam if the target is Köln, else
    // Köln. Otherwise a search that did nothing would pass.
    goTo(koeln == ids[c.target] ? amsterdam : koeln);
    const int before = current();
    // The item is triggered twice, so a missing record is reported twice.
    for (int i = 0; c.missing && i < 2; ++i)
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("Der Ansprechpartner mit der ID 9999 konnte nicht gefunden "
                                      "werden!\nEvtl. muß der Index neu erstellt werden."));
    form->item(QStringLiteral("SucheTelefonnummer"))->trigger();
    form->item(QStringLiteral("SucheTelefonnummer"))->trigger();
    EXPECT_EQ(current(), c.missing ? before : ids[c.target]);
    EXPECT_EQ(form->PageControl->currentIndex(), c.page);
    // As with the index search, the second run starts with the text the first one left.
    EXPECT_EQ(texts, (QStringList{QString(), QStringLiteral("0221")}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PhoneSearchTest,
    ::testing::Values(
        PhoneCase{"Address", 10, 2, TFormAdressen::TabSheetData, false},
        PhoneCase{"ContactPerson", 11, 1, TFormAdressen::TabSheetAnsprechpartner, false},
        PhoneCase{"AdditionalAddress", 12, 0, TFormAdressen::TabSheetZusatzadressen, false},
        PhoneCase{"MissingContactPersonReported", 11, 1, TFormAdressen::TabSheetData, true}),
    [](const auto& info) { return std::string(info.param.name); });

// An inactive contact person found by number shows in the contact grid with the filter to
// active persons off; an active one switches the filter on again.
TEST_F(TFormAdressenTest, PhoneSearchShowsAnInactiveContactPerson) {
    add(*dm->TAnsprechpartner,
        {{"AdresseID", muenchen}, {"Name", QStringLiteral("Alt")}, {"Aktiv", false}});
    // TAnsLink is a separate table object over the contact persons, so it is refreshed before the
    // new record can be looked up in it.
    dm->TAnsLink->refresh();
    const int inactive =
        dm->TAnsLink->lookup(QStringLiteral("Name"), {QStringLiteral("Alt")}, QStringLiteral("ID"))
            .value(0)
            .toInt();
    ASSERT_GT(inactive, 0);
    make();
    form->setTelefonSuche([&](QWidget*, QString&) { return std::pair{11, inactive}; });
    show(Mode::Module);
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Der gewählte Ansprechpartner ist nicht aktiv!"));
    form->item(QStringLiteral("SucheTelefonnummer"))->trigger();
    dialogs.verifyAllUsed();
    EXPECT_EQ(current(), muenchen);
    // With the filter to active persons left on, the record could not be the current one in the
    // grid, so it has to be off for the ID check below to hold.
    EXPECT_FALSE(dm->TAnsprechpartner->filtered());
    EXPECT_EQ(dm->TAnsprechpartner->fieldByName(QStringLiteral("ID")).asInteger(), inactive);
    EXPECT_EQ(form->PageControl->currentIndex(), TFormAdressen::TabSheetAnsprechpartner);
}

// An employee's number leads to the employee list; in global mode only the refusal shows.
TEST_F(TFormAdressenTest, PhoneSearchOnAnEmployeeGoesToTheEmployeeList) {
    for (Mode mode : {Mode::Global, Mode::Module}) {
        SCOPED_TRACE(int(mode));
        make();
        // Table number 1 denotes an employee, here the one with ID 1.
        form->setTelefonSuche([&](QWidget*, QString&) { return std::pair{1, 1}; });
        show(mode);
        if (mode == Mode::Global)
            dialogs.expectMatch(
                MessageKind::Error,
                QRegularExpression(QStringLiteral("^Sie haben die Adresse Global")));
        form->item(QStringLiteral("SucheTelefonnummer"))->trigger();
        dialogs.verifyAllUsed();
        // 12 is the employee list. In global mode the window may not lead to another module, so
        // the number stays 0.
        EXPECT_EQ(form->nextModule(), mode == Mode::Global ? 0 : 12);
        // Each round gets a fresh form, so a next module from one mode cannot show up in the
        // other.
        form.reset();
    }
    make();
    // An employee who does not exist is reported, and the module window is not left for the
    // employee list.
    form->setTelefonSuche([&](QWidget*, QString&) { return std::pair{1, 4711}; });
    show(Mode::Module);
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Der Mitarbeiter mit der ID 4711 konnte nicht gefunden "
                                  "werden!\nEvtl. muß der Index neu erstellt werden."));
    form->item(QStringLiteral("SucheTelefonnummer"))->trigger();
    dialogs.verifyAllUsed();
    EXPECT_EQ(form->nextModule(), 0);
}

struct BankPageCase {
    const char* item;
    std::pair<int, int> first, third;  // (transfer, debit) after the activation
};

class BankPageTest : public TFormAdressenTest, public ::testing::WithParamInterface<BankPageCase> {
protected:
    BankPageTest() {
        // Set before the test builds the form, which shows the bank page in this state.
        dm->Mandant.MultiBank = true;
        bank = std::make_unique<vx::addresses::BankAccountRules>(
            *dm, std::make_unique<vx::addresses::CardSecrets>(program.path() +
                                                              QStringLiteral("/card.key")));
        // The rules are installed before the accounts are posted, so they already apply to them.
        // The first account thereby ends up active for both kinds and the later ones for none.
        bank->install();
        if (!konten().isOpen())
            konten().open();
        // The accounts are appended without an address number of their own, so Köln has to be the
        // current address at this point.
        goTo(koeln);
        for (const char* nr : {"111", "222", "333"}) {
            konten().append();
            konten().fieldByName(QStringLiteral("BankArtIDa")).setValue(QStringLiteral("GIRO"));
            konten().fieldByName(QStringLiteral("KontoNr")).setValue(QLatin1String(nr));
            konten().fieldByName(QStringLiteral("Blz")).setValue(QStringLiteral("76050101"));
            konten().post();
            ids.push_back(konten().fieldByName(QStringLiteral("ID")).asInteger());
        }
    }
    ~BankPageTest() override {
        // The form holds a callback that uses bank, and bank works on the data module. They are
        // taken down in that order, before the base fixture removes the tables.
        form.reset();
        bank.reset();
    }
    vx::db::Table& konten() { return *dm->TBankverbindungen; }
    std::pair<int, int> flags(int id) {
        // Moves the table to the asked account, so it may be called only after the activation,
        // which acts on the current one. EXPECT is used because ASSERT cannot leave a function
        // that returns a value.
        EXPECT_TRUE(konten().locate(QStringLiteral("ID"), {id}));
        return {konten().fieldByName(QStringLiteral("AktivUeberweisung")).asInteger(),
                konten().fieldByName(QStringLiteral("AktivLastschrift")).asInteger()};
    }

    std::unique_ptr<vx::addresses::BankAccountRules> bank;
    std::vector<int> ids;
};

// The bank page's items activate the current account for their kind and leave the other flag.
TEST_P(BankPageTest, ItemActivatesTheCurrentAccount) {
    make();
    QAction* a = form->item(QLatin1String(GetParam().item));
    // The bank items stay disabled until the activation function is set, just like the search
    // items.
    EXPECT_FALSE(a->isEnabled());
    form->setBankAktivierung([this](int art) { return bank->BankverbindungAktivieren(art); });
    EXPECT_TRUE(a->isEnabled());
    show(Mode::Module);
    EXPECT_TRUE(form->PageControl->isTabVisible(TFormAdressen::TabSheetBank));
    // The account to activate is chosen after the show, which may itself move the table.
    ASSERT_TRUE(konten().locate(QStringLiteral("ID"), {ids[2]}));
    a->trigger();
    EXPECT_EQ(flags(ids[0]), GetParam().first);
    EXPECT_EQ(flags(ids[1]), std::pair(0, 0));
    EXPECT_EQ(flags(ids[2]), GetParam().third);
}

// The accounts start as (1,1), (0,0), (0,0). Activating the third for debit moves only that flag:
// the first keeps transfer with (1,0), the third gets (0,1). Activating both leaves the first at
// (0,0) and the third at (1,1). The second is never touched, so at most one account is active for
// each kind.
INSTANTIATE_TEST_SUITE_P(Kind, BankPageTest,
                         ::testing::Values(BankPageCase{"KontoAktivLastschrift", {1, 0}, {0, 1}},
                                           BankPageCase{"KontoAktivUeberweisung", {0, 1}, {1, 0}},
                                           BankPageCase{"frBeidesaktivieren1", {0, 0}, {1, 1}}),
                         [](const auto& info) { return std::string(info.param.item); });

}  // namespace
