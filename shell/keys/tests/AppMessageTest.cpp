// The global keys: which key in which window calls what, says what or passes through.
#include "shell/keys/forms/AppMessage.h"

#include "core/datamodule/DatenModulFlags.h"
#include "core/employees/EmployeeRights.h"
#include "platform/db/Table.h"
#include "platform/ui/AppKeyFilter.h"
#include "shell/CommandLine.h"
#include "shell/keys/KeyPorts.h"
#include "shell/keys/tests/KeyTestSupport.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/Typing.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QSet>
#include <QTemporaryDir>
#include <map>
#include <memory>

using vx::test::ProbeForm;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// `ports` and `windows` are declared before `hook`, so they are destroyed after it and the hook
// never outlives the recorder its calls go to.
class AppMessageTest : public vx::test::ClientFixture {
protected:
    AppMessageTest() : ClientFixture(vx::test::ClientStage::LoggedIn, "Modus=1\nExtraFelder=1") {
        // The help window writes into the same list as the fake ports, so one comparison covers
        // both. Returning Ok at once lets the key's handling go on without a user.
        windows.onModal(QStringLiteral("TDlgGlobalHilfe"), [this](vx::ui::Form&) {
            ports.calls << QStringLiteral("help");
            return DialogResult::Ok;
        });
        // The main lists exist, hidden, as after the start.
        form("TFormAdressen");
        form("TFormArtikel");
    }
    // These values lie outside the flags that RecordingPorts resets, so they are put back here;
    // otherwise a row such as the one with the terminal mode could change later tests.
    ~AppMessageTest() override {
        vx::shell::startModes().TerminalModus = false;
        vx::core::BenutzerRechte().ModulAdressen = rightAddresses_;
        dm->TabellenOffen = true;
    }

    ProbeForm& form(const char* className) {
        // A new name gets an empty slot, filled below; asking again gives the same window. The map
        // owns the forms through pointers, so references handed out earlier stay valid while it
        // grows.
        std::unique_ptr<ProbeForm>& f = forms_[className];
        if (!f)
            f = std::make_unique<ProbeForm>(QString::fromLatin1(className));
        return *f;
    }

    // Presses the key in the window `className` as the active one.
    bool press(const char* className, int key, Qt::KeyboardModifiers mods) {
        // The window is activated first because the outcome depends on where the key is pressed.
        // The event goes straight to the hook, not through Qt's delivery, so the result is the
        // hook's own answer: true for a key it took, false for one that passes.
        ProbeForm& f = form(className);
        f.activate();
        QKeyEvent e(QEvent::KeyPress, key, mods);
        return hook.handle(e, f.edit);
    }

    vx::test::RecordingPorts ports;
    vx::test::ScriptedWindows windows;
    std::map<std::string, std::unique_ptr<ProbeForm>> forms_;
    vx::shell::AppMessage hook{[this] { return dm.get(); }};
    // Read after the base class has logged in and before a test changes it; the destructor writes
    // it back.
    bool rightAddresses_ = vx::core::BenutzerRechte().ModulAdressen;
};

// The defaults describe the ordinary case (tables open, address right given, no print run, no
// dialog, key handled), so a row names just what differs. Designated initialisers must follow the
// order of declaration, which also fixes where a new field goes in the rows.
struct HookCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers mods;
    const char* window;
    // The state before the key.
    const char* behind = nullptr;  // a further window, visible
    // A window that is merely made must not count as open: with TDlgProgress made, the report key
    // asks its question; with it in `behind`, the key is refused.
    const char* made = nullptr;    // a further window, made but hidden
    bool tablesOpen = true;
    bool printRun = false;
    int suchCodeMode = 0;
    int activeList = 0;
    bool rightAddresses = true;
    bool terminal = false;
    // What the key does.
    bool handled = true;
    // Compared as a whole and in order, so an empty list means that no recorded call may happen.
    QStringList calls = {};
    MessageKind kind = MessageKind::Information;
    const char* message = nullptr;
    // What the scripted dialog returns: No to "Abbrechen?" leads to goOn:1, Yes to goOn:0.
    DialogResult answer = DialogResult::Ok;
};

const char* const kAddressesOpen =
    "Das Fenster der Adressen ist bereits geöffnet und kann an dieser Stelle nicht in den "
    "Vordergund gebracht werden!";
const char* const kSuchCode =
    "Sie haben die KnowledgeBase oder das Inventar geöffnet. Die Artikel können hier nicht "
    "geöffnet werden, da der SuchCode an eine andere Tabelle gebunden ist.";

// Digit keys appear as the character Shift makes of them, so the 2 is Key_QuoteDbl or Key_At,
// depending on the keyboard layout. `handled` and `message` are independent: with TDlgProgress
// showing, Ctrl+Shift+R brings up an error and still passes (handled false), while Ctrl+Shift+T in
// TDlgWiedervorlage brings up an error and is taken.
const HookCase kHookCases[] = {
    {.name = "AddressesInTheMainWindowSwitchModule",
     .key = Qt::Key_Exclam,
     .mods = kCtrlShift,
     .window = "TVelmarixMainForm",
     .calls = {"module:1"}},
    {.name = "AddressesInAnEditorShowTheListGlobally",
     .key = Qt::Key_Exclam,
     .mods = kCtrlShift,
     .window = "TFormBeleg",
     .calls = {"list:1"}},
    {.name = "AddressesBehindTheEditorAreAlreadyOpen",
     .key = Qt::Key_Exclam,
     .mods = kCtrlShift,
     .window = "TFormBeleg",
     .behind = "TFormAdressen",
     .kind = MessageKind::Error,
     .message = kAddressesOpen},
    {.name = "AddressesWithoutTheRightPass",
     .key = Qt::Key_Exclam,
     .mods = kCtrlShift,
     .window = "TFormBeleg",
     .rightAddresses = false,
     .handled = false},
    {.name = "AddressesInTheBatchRunnerPass",
     .key = Qt::Key_Exclam,
     .mods = kCtrlShift,
     .window = "TDlgProgress",
     .handled = false},
    {.name = "ArticlesWhileTheSearchCodeIsBound",
     .key = Qt::Key_QuoteDbl,
     .mods = kCtrlShift,
     .window = "TFormBeleg",
     .suchCodeMode = 1,
     .kind = MessageKind::Error,
     .message = kSuchCode},
    {.name = "ArticlesWithShiftTwoAsAt",
     .key = Qt::Key_At,
     .mods = kCtrlShift,
     .window = "TFormBeleg",
     .calls = {"list:2"}},
    {.name = "ArticlesInTheMainWindowSwitchModule",
     .key = Qt::Key_QuoteDbl,
     .mods = kCtrlShift,
     .window = "TVelmarixMainForm",
     .suchCodeMode = 1,
     .calls = {"module:2"}},
    {.name = "HelpInTheMainWindowPasses",
     .key = Qt::Key_F1,
     .mods = Qt::NoModifier,
     .window = "TVelmarixMainForm",
     .handled = false},
    {.name = "HelpInAnyOtherWindow",
     .key = Qt::Key_F1,
     .mods = Qt::NoModifier,
     .window = "TFormBeleg",
     .calls = {"help"}},
    {.name = "HelpWhileTheHelpIsOpenPasses",
     .key = Qt::Key_F1,
     .mods = Qt::NoModifier,
     .window = "TFormBeleg",
     .behind = "TDlgGlobalHilfe",
     .handled = false},
    {.name = "HelpInTheLoginWithTablesClosed",
     .key = Qt::Key_F1,
     .mods = Qt::NoModifier,
     .window = "TDlgLogin",
     .tablesOpen = false,
     .calls = {"help"}},
    {.name = "HelpWithTablesClosedAndAClientChosenPasses",
     .key = Qt::Key_F1,
     .mods = Qt::NoModifier,
     .window = "TFormBeleg",
     .tablesOpen = false,
     .handled = false},
    {.name = "OtherKeysWithTablesClosedPass",
     .key = Qt::Key_Escape,
     .mods = Qt::NoModifier,
     .window = "TDlgLogin",
     .tablesOpen = false,
     .printRun = true,
     .handled = false},
    {.name = "EscInAPrintRunAnsweredNoGoesOn",
     .key = Qt::Key_Escape,
     .mods = Qt::NoModifier,
     .window = "TDlgProgress",
     .printRun = true,
     .calls = {"goOn:1"},
     .kind = MessageKind::Warning,
     .message = "Abbrechen?",
     .answer = DialogResult::No},
    {.name = "EscInAPrintRunAnsweredYesStops",
     .key = Qt::Key_Escape,
     .mods = Qt::ShiftModifier,
     .window = "TDlgProgress",
     .printRun = true,
     .calls = {"goOn:0"},
     .kind = MessageKind::Warning,
     .message = "Abbrechen?",
     .answer = DialogResult::Yes},
    {.name = "EscOutsideAPrintRunPasses",
     .key = Qt::Key_Escape,
     .mods = Qt::NoModifier,
     .window = "TFormBeleg",
     .handled = false},
    {.name = "RememberWithoutAList",
     .key = Qt::Key_F12,
     .mods = Qt::NoModifier,
     .window = "TFormBeleg",
     .message = "Kein Datensatz zum Merken vorhanden!"},
    {.name = "RememberInTheAddressList",
     .key = Qt::Key_F12,
     .mods = Qt::ControlModifier,
     .window = "TFormAdressen",
     .activeList = 10,
     .calls = {"merken"}},
    {.name = "RememberInTheQuickSearchPasses",
     .key = Qt::Key_F12,
     .mods = Qt::NoModifier,
     .window = "TDlgSchnellsuche",
     .activeList = 10,
     .handled = false},
    {.name = "TerminalModeOnlyShowsTheLabel",
     .key = Qt::Key_X,
     .mods = kCtrlShift,
     .window = "TFormBeleg",
     .terminal = true,
     .handled = false,
     .calls = {"label:0"}},
    {.name = "PlainF3Passes",
     .key = Qt::Key_F3,
     .mods = Qt::NoModifier,
     .window = "TFormBeleg",
     .handled = false},
    {.name = "CalendarInTheFollowUpDialog",
     .key = Qt::Key_T,
     .mods = kCtrlShift,
     .window = "TDlgWiedervorlage",
     .kind = MessageKind::Error,
     .message = "Hier nicht möglich!"},
    {.name = "CalendarInTheMainWindowClicksItsButton",
     .key = Qt::Key_T,
     .mods = kCtrlShift,
     .window = "TVelmarixMainForm",
     .calls = {"button:ButtonKalender"}},
    {.name = "CalendarElsewhereShowsTheAppointmentsOfTheWindow",
     .key = Qt::Key_T,
     .mods = kCtrlShift,
     .window = "TFormBeleg",
     .calls = {"kontext", "kalender"}},
    {.name = "NewAppointmentIsAReminderOfToday",
     .key = Qt::Key_E,
     .mods = kCtrlShift,
     .window = "TFormAnreden",
     .calls = {"kontext", "termin:3"}},
    {.name = "NewInfoWhileTheInfoDialogIsOpenPasses",
     .key = Qt::Key_I,
     .mods = kCtrlShift,
     .window = "TFormBeleg",
     .behind = "TDlgInfo",
     .handled = false},
    {.name = "FollowUpInTheMainWindowClicksNew",
     .key = Qt::Key_W,
     .mods = kCtrlShift,
     .window = "TVelmarixMainForm",
     .calls = {"button:ButtonNew"}},
    {.name = "ReportWithTheRunnersWindowMadeAsks",
     .key = Qt::Key_R,
     .mods = kCtrlShift,
     .window = "TFormAdressen",
     .made = "TDlgProgress",
     .kind = MessageKind::Confirmation,
     .message = "Welche Art von Report möchten Sie ausführen?",
     .answer = DialogResult::Cancel},
    {.name = "ReportWhileTheRunnerShowsIsRefused",
     .key = Qt::Key_R,
     .mods = kCtrlShift,
     .window = "TFormAdressen",
     .behind = "TDlgProgress",
     .handled = false,
     .kind = MessageKind::Error,
     .message = "Gewünschtes Formular an dieser Stelle nicht verfügbar!\nTDlgProgress"},
    {.name = "CashBookSwitchedOff",
     .key = Qt::Key_B,
     .mods = kCtrlShift,
     .window = "TFormBeleg",
     .message = "Sie haben das Modul Kassenbuch nicht aktiviert!"},
};

// Googletest builds a new fixture for each row, so windows and recorded calls start afresh.
class HookTableTest : public AppMessageTest, public ::testing::WithParamInterface<HookCase> {};

}  // namespace

// For example, AddressesBehindTheEditorAreAlreadyOpen shows TFormAdressen, activates TFormBeleg
// after it, presses Ctrl+Shift+! and expects the error box, the answer true and an empty call
// list.
TEST_P(HookTableTest, KeyInWindowCallsSaysOrPasses) {
    const HookCase& c = GetParam();
    if (c.behind)
        form(c.behind).show();
    if (c.made)
        form(c.made);
    // The state is written for each row, defaults included, so that no value left by an earlier
    // row decides the outcome.
    dm->TabellenOffen = c.tablesOpen;
    ports.printRun = c.printRun;
    vx::core::datenModulFlags().SuchCodeMode = c.suchCodeMode;
    vx::core::datenModulFlags().ActiveListKind = c.activeList;
    vx::core::BenutzerRechte().ModulAdressen = c.rightAddresses;
    vx::shell::startModes().TerminalModus = c.terminal;
    // The answer must be waiting before the key is pressed, because the dialog opens while the
    // hook handles the key.
    if (c.message)
        dialogs.expect(c.kind, QString::fromUtf8(c.message), c.answer);
    EXPECT_EQ(press(c.window, c.key, c.mods), c.handled);
    EXPECT_EQ(ports.calls, c.calls);
}

// The row's name becomes part of the test name, so it must be unique and consist of letters,
// digits or underscores; googletest refuses others.
INSTANTIATE_TEST_SUITE_P(Keys, HookTableTest, ::testing::ValuesIn(kHookCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every row of the key table is a key that the help text lists, once per modifier set.
TEST(KeyTable, EachKeyAndModifierSetHasOneRow) {
    QSet<QString> seen;
    for (const vx::shell::AppMessage::Row& r : vx::shell::AppMessage::keyTable()) {
        // The modifiers belong to the id, so one key may have several rows. Ctrl+Shift+! would
        // read "33/100663296", the decimal values of Qt::Key_Exclam and the two modifier bits.
        const QString id = QStringLiteral("%1/%2").arg(r.key).arg(int(r.mods));
        EXPECT_FALSE(seen.contains(id)) << r.name;
        seen << id;
    }
    // Adding or removing a row of the key table means changing this number as well.
    EXPECT_EQ(seen.size(), 18);
}

// A remember operation that fails sets the guard back, so the next F12 works again.
TEST_F(AppMessageTest, RememberGuardIsBackAfterAFailedRemember) {
    vx::core::datenModulFlags().ActiveListKind = 10;
    // The fake records the call before it throws, which is why the failed attempt also appears in
    // the list at the end.
    ports.rememberThrows = true;
    // The exception must reach the caller: the hook puts its guard back but does not swallow the
    // error.
    EXPECT_THROW(press("TFormAdressen", Qt::Key_F12, Qt::NoModifier), std::runtime_error);
    EXPECT_TRUE(hook.rememberGuard());
    ports.rememberThrows = false;
    EXPECT_TRUE(press("TFormAdressen", Qt::Key_F12, Qt::NoModifier));
    EXPECT_EQ(ports.calls, (QStringList{"merken", "merken"}));
}

// While one remember runs, a second F12 is not the hook's.
TEST_F(AppMessageTest, RememberDuringARememberPasses) {
    vx::core::datenModulFlags().ActiveListKind = 20;
    // False means busy. It is set by hand because the fake remember returns at once and leaves no
    // time for a second key.
    hook.setRememberGuard(false);
    EXPECT_FALSE(press("TFormArtikel", Qt::Key_F12, Qt::NoModifier));
    EXPECT_TRUE(ports.calls.isEmpty());
}

// The file store shows the record it showed before the key, whatever record the key resolved,
// also when the file store's window failed.
TEST_F(AppMessageTest, AFailingFileStoreKeyLeavesTheLinkAsItWas) {
    QTemporaryDir store;
    setSystemSwitches("Modus=1\n[DateiAblage]\nStatisch=" + store.path().toUtf8());
    // Stops here if the configured directory has not switched the file store on, as the checks
    // below would then prove nothing.
    ASSERT_TRUE(vx::core::switches().DateiAblageAktiv);
    add(*dm->TAnreden, {{"IDa", "FR"}, {"Anrede", "Frau"}});
    dm->TAnreden->first();
    const vx::shell::FileLinkValues before{1, 10, 4711, QStringLiteral("X"), -1, -1};
    // `link` plays the file store's present link, and `shown` keeps what it was when the window
    // opened. After the key `link` must look untouched, so it cannot tell what was shown.
    vx::shell::FileLinkValues link = before;
    vx::shell::FileLinkValues shown;
    bool fail = true;
    // The lambdas set below refer to locals of the test, so they may be called just while its body
    // runs; RecordingPorts clears them afterwards.
    vx::shell::KeyPorts& p = vx::shell::keyPorts();
    p.fileLink = [&] { return std::optional(link); };
    p.setFileLink = [&](const vx::shell::FileLinkValues& v) { link = v; };
    // Overwrites the link on purpose: a hook that saved it after this call, or not at all, could
    // not bring `before` back.
    p.prepareLinkKontext = [&] {
        link = {1, 0, -1, QStringLiteral("X"), -1, -1};
        return true;
    };
    p.showFormFileLink = [&](int mode) {
        shown = link;
        ports.calls << QStringLiteral("ablage:%1").arg(mode);
        if (fail)
            throw std::runtime_error("file store failed");
    };
    EXPECT_THROW(press("TFormAnreden", Qt::Key_A, kCtrlShift), std::runtime_error);
    EXPECT_EQ(link, before);
    // 51 is the number of the table TAnreden and FR the IDa of its current record, so the window
    // saw the resolved record, neither `before` nor the prepared X.
    EXPECT_EQ(shown, (vx::shell::FileLinkValues{1, 51, -1, QStringLiteral("FR"), -1, -1}));
    fail = false;
    // This run ends normally, so the restoring is checked on both ways out. With Alt the linkId
    // shown is -10000 instead of -1, while the mode stays 1.
    EXPECT_TRUE(press("TFormAnreden", Qt::Key_A, kCtrlShift | Qt::AltModifier));
    EXPECT_EQ(link, before);
    EXPECT_EQ(shown.linkId, -10000);
    EXPECT_EQ(ports.calls, (QStringList{"ablage:1", "ablage:1"}));
}

// A window the resolver does not know has no files.
TEST_F(AppMessageTest, FileStoreKeyInAWindowWithoutARecordSaysSo) {
    QTemporaryDir store;
    setSystemSwitches("Modus=1\n[DateiAblage]\nStatisch=" + store.path().toUtf8());
    vx::shell::KeyPorts& p = vx::shell::keyPorts();
    vx::shell::FileLinkValues link;
    p.fileLink = [&] { return std::optional(link); };
    p.setFileLink = [&](const vx::shell::FileLinkValues& v) { link = v; };
    p.prepareLinkKontext = [] { return true; };
    p.showFormFileLink = [&](int) { ports.calls << QStringLiteral("ablage"); };
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Zur aktuellen Datenquelle können keine Dateien verknüpft "
                                  "werden!"));
    // The key counts as handled although it just brings up the error, and the file store's window
    // must not open.
    EXPECT_TRUE(press("TDlgProbe", Qt::Key_A, kCtrlShift));
    EXPECT_TRUE(ports.calls.isEmpty());
}

// The hook acts once per key wherever the focus is, through the application's key filter.
TEST_F(AppMessageTest, TheInstalledHookSeesKeysOfEveryWindowOnce) {
    // Unlike press() of the fixture, this takes the key through the application's filter.
    const int id = vx::ui::AppKeyFilter::instance().addHandler(
        [this](QKeyEvent& e, QWidget* receiver) { return hook.handle(e, receiver); });
    ProbeForm& f = form("TFormBeleg");
    f.activate();
    vx::test::press(f.edit, Qt::Key_Exclam, kCtrlShift);
    // The handler captures the fixture while the filter is a shared instance, so a handler left in
    // place would let later keys reach a destroyed object.
    vx::ui::AppKeyFilter::instance().removeHandler(id);
    // A key that the filter passed to the hook twice, say at the edit and again at its parent
    // window, would leave two entries.
    EXPECT_EQ(ports.calls, QStringList{"list:1"});
}
