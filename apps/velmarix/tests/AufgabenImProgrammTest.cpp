// The desk after login with the program's task rules and services: its columns come from the
// task rules, and "Erledigt", "Aufschieben", "Heute" and the read marks change the task.
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/TaskWiring.h"
#include "apps/velmarix/tests/DeskClient.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "calendar/tasks/TaskOperations.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/SpinEditPlus.h"
#include "platform/ui/TDlgSelect.h"
#include "shell/Session.h"
#include "shell/forms/TVelmarixMainForm.h"
#include "shell/tasks/forms/TaskPanel.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace {

using vx::db::Table;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// A fixed Thursday that stands for today. 14 December, four days on, is then a Monday, and dates
// such as kDeskHeute.addDays(-2), 8 December, do not depend on the day the tests run.
const QDate kDeskHeute(2026, 12, 10);

// The tests create rows with the base's task(), which returns the new ID, bring the desk onto a
// row with select() and press the panel's own controls. Results are read back through stored()
// from the task table, so a change that reached the desk's view alone would not pass. The clock
// stands at 11:00 on kDeskHeute.
class AufgabenImProgrammTest : public vx::test::DeskClient {
protected:
    AufgabenImProgrammTest() : DeskClient(QDateTime(kDeskHeute, QTime(11, 0))) {}

    // The refresh comes first so that a row just written to TAufgaben can be found in the desk's
    // own table. A failed ASSERT leaves this method alone; the calling test carries on with
    // whatever row is current.
    void select(int id) {
        panel->refresh();
        ASSERT_TRUE(dm->TBenutzerAufgaben->locate(QStringLiteral("ID"), {id}));
    }
    // Reads from TAufgaben by ID and leaves the desk's table out of it. When the lookup gives
    // nothing, value(0) is an invalid QVariant, which toInt() turns into 0 and isNull() reports as
    // null.
    QVariant stored(int id, const char* field) {
        return dm->TAufgaben->lookup(QStringLiteral("ID"), {id}, QString::fromLatin1(field))
            .value(0);
    }
    QPushButton* button(const char* name) {
        return panel->findChild<QPushButton*>(QString::fromLatin1(name));
    }
};

TEST_F(AufgabenImProgrammTest, TheDeskShowsTheTaskRulesColumns) {
    ASSERT_TRUE(panel);
    // On a group VorAufgabeID holds the number of its tasks, so the 3 given here has to come back
    // as "  3 Aufgaben" in the Link column.
    task("Gruppe",
         {{"Art", 0}, {"GruppeID", 0}, {"VorAufgabeID", 3}, {"Status", 10}, {"Datum", kDeskHeute}});
    const int monday =
        task("Montag", {{"Status", 10}, {"Datum", QDate(2026, 12, 14)}, {"Intervall", 7}});
    select(monday);
    Table& desk = *dm->TBenutzerAufgaben;
    // The grid date is calculated from Datum: the day, two blanks and the weekday's short form.
    // The interval of 7 days becomes "IP-7" in Reserve.
    EXPECT_EQ(desk.fieldByName("DatumGrid").asString(), "14.12.2026  MO");
    EXPECT_EQ(desk.fieldByName("Reserve").asString(), "IP-7");
    EXPECT_EQ(desk.fieldByName("ArtIDa").asString(), "A");
    ASSERT_TRUE(desk.locate(QStringLiteral("Beschreibung"), {QStringLiteral("Gruppe")}));
    EXPECT_EQ(desk.fieldByName("Link").asString(), "  3 Aufgaben");
    const vx::ui::GridLayout cols = panel->grid()->gridLayout();
    QStringList fields;
    for (const vx::ui::ColumnLayout& c : cols)
        fields << c.fieldName;
    // Joining the names checks the order of the columns as well as their presence.
    EXPECT_EQ(fields.join(u','), "ArtIDa,DatumGrid,Reserve,BeschreibungGrid,Link");
}

TEST_F(AufgabenImProgrammTest, ErledigtAufschiebenHeuteAndReadMarksChangeTheTask) {
    ASSERT_TRUE(panel);
    const int id = task("Anrufen", {{"Status", 10}, {"Datum", kDeskHeute.addDays(-2)}});
    select(id);
    ASSERT_TRUE(button("ButtonAufschieben")->isEnabled());
    panel->findChild<vx::ui::TSpinEditPlus*>(QStringLiteral("EditTage"))->setText("3");
    button("ButtonAufschieben")->click();
    // The three days count from today and not from the task's old date: 10 + 3 gives 13 December,
    // where 8 + 3 would have given the 11th.
    EXPECT_EQ(stored(id, "Datum").toDate(), kDeskHeute.addDays(3));
    select(id);
    button("ButtonHeute")->click();
    EXPECT_EQ(stored(id, "Datum").toDate(), kDeskHeute);
    select(id);
    // The question is answered while click() is still running, so the answer has to be queued
    // before the button is pressed.
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Aufgabe erledigt?"),
                   DialogResult::Yes);
    button("ButtonErledigt")->click();
    EXPECT_EQ(stored(id, "Status").toInt(), 100);
    // The completion time is the fixed clock's 11:00, which is why it can be compared exactly.
    EXPECT_EQ(stored(id, "StatusDatum").toDateTime(), QDateTime(kDeskHeute, QTime(11, 0)));

    // Another employee's entry for employee 1 arrives marked; the row menu marks it read.
    vx::core::toolsGlobals().CurrentUserID = 2;
    const int fromOther =
        task("Von Kollege", {{"Status", 10}, {"BenutzerID", 1}, {"Datum", kDeskHeute}});
    // The switch of user surrounds the creation alone: the mark 5 arises because user 2 wrote a
    // task for BenutzerID 1, and the reading below must happen as user 1.
    vx::core::toolsGlobals().CurrentUserID = 1;
    EXPECT_EQ(stored(fromOther, "Update").toInt(), 5);
    select(fromOther);
    QMenu menu;
    panel->fillTerminMenu(menu);
    QAction* read = menu.findChild<QAction*>(QStringLiteral("AlsGelesenMarkieren"));
    ASSERT_TRUE(read);
    read->trigger();
    // Marking as read empties the field; a 0 left in it would fail here.
    EXPECT_TRUE(stored(fromOther, "Update").isNull());
    dialogs.verifyAllUsed();
}

// A group opened from the desk lists its tasks under its name; a task filed into it counts.
TEST_F(AufgabenImProgrammTest, AGroupOpensWithItsTasksAndCountsThem) {
    ASSERT_TRUE(panel);
    // The description has two lines. The desk's headline takes the first, "Messe", and drops
    // "Vorbereitung".
    const int gruppe = task("Messe\r\nVorbereitung",
                            {{"Art", 0}, {"GruppeID", 0}, {"Status", 10}, {"Datum", kDeskHeute}});
    for (const char* text : {"Stand", "Prospekte", "Hotel"})
        task(text, {{"Status", 10}, {"GruppeID", gruppe}, {"Datum", kDeskHeute}});
    // Filing a task with GruppeID raises the group's counter: it was created without VorAufgabeID
    // and stands at 3 after the three inserts.
    EXPECT_EQ(stored(gruppe, "VorAufgabeID").toInt(), 3);
    select(gruppe);
    EXPECT_EQ(dm->TBenutzerAufgaben->fieldByName("Link").asString(), "  3 Aufgaben");
    QMenu menu;
    panel->fillTerminMenu(menu);
    QAction* open = menu.findChild<QAction*>(QStringLiteral("GruppeOeffnen"));
    ASSERT_TRUE(open);
    open->trigger();
    EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("StaticTextWT"))->text(), "Gruppe: Messe");
    // Three rows for three tasks, so the group's own row is not in the opened list.
    EXPECT_EQ(panel->grid()->cursorModel()->rowCount(), 3);
}

// The stop-watch button follows the desk's row: usable on an active task, down while its
// watch runs.
TEST_F(AufgabenImProgrammTest, TheStopWatchButtonFollowsTheRow) {
    ASSERT_TRUE(panel);
    const int running = task("läuft", {{"Status", 10},
                                       {"Datum", kDeskHeute},
                                       {"StatusDatum", QDateTime(kDeskHeute, QTime(8, 0))}});
    const int idle = task("wartet", {{"Status", 10}, {"Datum", kDeskHeute}});
    const int done = task("erledigt", {{"Status", 100},
                                       {"Datum", kDeskHeute},
                                       {"StatusDatum", QDateTime(kDeskHeute, QTime(9, 0))}});
    QPushButton* timer = button("ButtonTimer");
    struct Case {
        int id;
        bool enabled, pressed;
    };
    // The running task comes twice so that the button has to go down, up and down again; a state
    // left over from the previous row would show.
    for (const Case& c :
         {Case{running, true, true}, Case{idle, true, false}, Case{running, true, true}}) {
        select(c.id);
        EXPECT_EQ(timer->isEnabled(), c.enabled) << c.id;
        EXPECT_EQ(timer->isChecked(), c.pressed) << c.id;
    }
    // A done task's completion time is no running watch.
    button("ButtonAnzeigeErledigte")->click();
    // The row is looked for without the refresh of select(), so it has to be in the desk's table
    // after the click on the button itself.
    ASSERT_TRUE(dm->TBenutzerAufgaben->locate(QStringLiteral("ID"), {done}));
    EXPECT_FALSE(timer->isEnabled());
    EXPECT_FALSE(timer->isChecked());
}

// The administrator who logs in again through the log-off is warned at his next new entry,
// once.
TEST_F(AufgabenImProgrammTest, TheAdministratorLoggingInAgainIsWarnedOnce) {
    // Created before the login notice has run, and no box is expected for it.
    task("vorher", {{"Status", 10}});
    main->session()->hooks().loginNotices();
    dialogs.expect(MessageKind::Warning,
                   QStringLiteral("Sie sind als Administrator angemeldet.\nAchten Sie darauf, "
                                  "dass Aufgaben und Wiedervorlagen evtl. mit diesem Benutzer "
                                  "verknüpft werden!"));
    // One warning is queued and two tasks follow: "erste" uses it up, and "zweite" would find no
    // answer left.
    task("erste", {{"Status", 10}});
    task("zweite", {{"Status", 10}});
    dialogs.verifyAllUsed();
    // Another employee is not warned.
    vx::core::toolsGlobals().CurrentUserID = 2;
    main->session()->hooks().loginNotices();
    task("dritte", {{"Status", 10}});
    vx::core::toolsGlobals().CurrentUserID = 1;
}

// Linking an address's task with a remembered process asks in the program's choice dialog.
TEST_F(AufgabenImProgrammTest, LinkingAnAddressTaskWithAProcessAsksInTheChoiceDialog) {
    vx::calendar::tasks::TaskOperations* ops = vx::app::installedTaskOperations();
    ASSERT_TRUE(ops);
    const int id = task("Rückruf", {{"Status", 10}, {"LinkTable", 10}, {"LinkID", 42}});
    // Remembers process 100/7 as the other end of the link, which AufgabeVerknuepfen() picks up
    // below.
    ops->merken({dm->Mandant.ID, 100, 7, QStringLiteral("X"), -1, -1, QStringLiteral("Vorgang 7")});
    QString headline;
    // The headline is copied out because the dialog is gone once AufgabeVerknuepfen() returns. No
    // is one of the dialog's choices here and does not cancel the linking, as the stored values
    // show.
    windows.onModal(QStringLiteral("TDlgSelect"), [&headline](vx::ui::Form& f) {
        headline = static_cast<vx::ui::TDlgSelect&>(f).PanelHeadline->text();
        return DialogResult::No;
    });
    ASSERT_TRUE(dm->TAufgaben->locate(QStringLiteral("ID"), {id}));
    ops->AufgabeVerknuepfen(*dm->TAufgaben);
    EXPECT_EQ(headline, "Aufgabe bereits mit Adresse verknüpft!");
    EXPECT_EQ(stored(id, "LinkTable").toInt(), 100);
    EXPECT_EQ(stored(id, "BelegGruppeID").toInt(), -110);
    // The process takes over LinkTable, and the address is not lost: its LinkID 42 has moved to
    // BelegID, with -110 in BelegGruppeID.
    EXPECT_EQ(stored(id, "BelegID").toInt(), 42);
}

}  // namespace
