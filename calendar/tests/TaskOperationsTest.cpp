/*
 * Drives the actions on a selected task: postponing, completing, the stop watch, marking as read,
 * linking, following internal links and the follow-up task of an offer. An action works on the row
 * where the cursors stand, so a test first creates tasks, places the task table and, where needed,
 * the desk on one of them, and queues the dialogs it expects before it calls. Results are read
 * back from the table by ID, because an action may move the cursors. Hooks stand in for the
 * browser, the editor and the other windows, and a fixed clock supplies the current day and time.
 */
#include "calendar/tasks/TaskOperations.h"
#include "calendar/tasks/TaskRules.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/os/Shell.h"
#include "testsupport/TestDatabase.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vx::calendar::tasks;
using vx::db::Table;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

// The dates in the expected messages follow from this day: 21.05.2025 is one day after it.
const QDate kOpsHeute(2025, 5, 20);

class TaskOperationsTest : public vx::test::ClientFixture {
protected:
    // The time matters as well as the day: completing a task and starting its watch store 9:30 as
    // StatusDatum.
    TaskOperationsTest() : clock(QDateTime(kOpsHeute, QTime(9, 30))), rules(*dm), ops(*dm) {
        rules.install();
        // The rules and the operations meet only through this hook. It captures this and runs on
        // later saves, when ops has long been built.
        rules.hooks().verweisText = [this](int code, int key) {
            return ops.VerweisText(code, key);
        };
    }

    // Leaves the task table on the new row, which some tests rely on by calling an action straight
    // after it.
    int create(vx::test::FieldValues values) {
        Table& t = tasks();
        t.append();
        for (const vx::test::FieldValue& v : values)
            t.fieldByName(v.field).setValue(v.value);
        t.post();
        return t.fieldByName("ID").asInteger();
    }
    // The desk and the task view on the task, as the desk leaves them before it calls.
    void onDesk(int id) {
        // The rows are written through the other table, so the desk has to re-read before it can
        // find the task.
        desk().refresh();
        ASSERT_TRUE(desk().locate(QStringLiteral("ID"), {id}));
        ASSERT_TRUE(tasks().locate(QStringLiteral("ID"), {id}));
    }
    // Another workstation deletes the task.
    void deleteElsewhere(int id) {
        // A second connection to the same data, as another program would have. It is declared
        // before the table that uses it and so outlives it.
        const std::unique_ptr<vx::db::Database> workstation =
            vx::test::openTestDatabase(program.path());
        Table elsewhere(*workstation);
        elsewhere.setFolder(tasks().folder());
        elsewhere.setTableName(tasks().tableName());
        elsewhere.open();
        ASSERT_TRUE(elsewhere.locate(QStringLiteral("ID"), {id}));
        elsewhere.deleteRecord();
    }
    Table& tasks() { return *dm->TAufgaben; }
    Table& desk() { return *dm->TBenutzerAufgaben; }
    // Reads by ID instead of from the current row, so it does not matter where an action left the
    // cursor.
    QVariant stored(int id, const char* field) {
        return tasks().lookup(QStringLiteral("ID"), {id}, QString::fromLatin1(field)).value(0);
    }

    vx::core::FixedClock clock;
    TaskRules rules;
    TaskOperations ops;
};

TEST_F(TaskOperationsTest, PostponingMovesThePlannedDate) {
    // A valid date takes the place of the days, and -1 days means today.
    struct Case {
        const char* what;
        int art;
        QDate datum, deadline;
        int days;
        QDate date;
        QDate datumAfter, deadlineAfter;
    };
    // A date in the past is postponed from today, one ahead from itself: with 3 days, 10 May
    // becomes 23 May, but 30 May becomes 2 June.
    const Case cases[] = {
        {"planned in the past", 1, kOpsHeute.addDays(-10), {}, 3, {}, kOpsHeute.addDays(3), {}},
        {"planned ahead", 1, kOpsHeute.addDays(10), {}, 3, {}, kOpsHeute.addDays(13), {}},
        // One commercial month from the last of January: the month's end, then 15 days.
        {"45 days", 1, QDate(2026, 1, 31), {}, 45, {}, QDate(2026, 3, 15), {}},
        {"to today", 3, kOpsHeute.addDays(-4), {}, -1, {}, kOpsHeute, {}},
        {"given date passes every check", 1, kOpsHeute, kOpsHeute, 0, kOpsHeute.addDays(9),
         kOpsHeute.addDays(9), kOpsHeute.addDays(9)},
    };
    for (const Case& c : cases) {
        // An empty date is stored as null, so a task without a deadline really has none.
        const int id =
            create({{"Art", c.art},
                    {"Status", 10},
                    {"Datum", c.datum},
                    {"Deadline", c.deadline.isValid() ? QVariant(c.deadline) : QVariant()}});
        onDesk(id);
        // For the 45 days from 31 January 2026 a plain count would reach 17 March. The month goes
        // to 28 February first, and 15 days more give 15 March.
        ops.AufgabeAufschieben(c.days, c.date);
        EXPECT_EQ(stored(id, "Datum").toDate(), c.datumAfter) << c.what;
        // A null field reads as an invalid date, which equals the empty date of the case; this
        // also catches a deadline set by mistake.
        EXPECT_EQ(stored(id, "Deadline").toDate(), c.deadlineAfter) << c.what;
    }
}

TEST_F(TaskOperationsTest, PostponingRefusesWhatCannotMove) {
    // Written out because the message below quotes it; it has to be the same day as kOpsHeute for
    // the deadline to be reached already.
    const QDate deadline(2025, 5, 20);
    const int done = create({{"Status", 100}, {"Datum", kOpsHeute}});
    const int undated = create({{"Art", 3}, {"Status", 10}});
    const int atDeadline = create({{"Status", 10}, {"Datum", deadline}, {"Deadline", deadline}});
    const int beyond = create(
        {{"Status", 10}, {"Datum", kOpsHeute.addDays(-5)}, {"Deadline", kOpsHeute.addDays(1)}});
    const int followUp = create(
        {{"Art", 3}, {"Status", 10}, {"Datum", kOpsHeute}, {"Deadline", kOpsHeute.addDays(1)}});
    const int weekly = create({{"Status", 10}, {"Datum", kOpsHeute.addDays(-2)}, {"Intervall", 7}});
    // Gives the desk another open task, so that there is a row to move on to in the last step.
    create({{"Status", 10}, {"Datum", kOpsHeute}});
    // Each dialog is queued with its answer before the action that raises it. verifyAllUsed at the
    // end fails the test if one of them never appeared.
    dialogs.expect(MessageKind::Information, QStringLiteral("Aufgabe bereits erledigt!"));
    onDesk(done);
    ops.AufgabeAufschieben(3);
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Kein Planungsdatum zugewiesen.\nAufschieben nicht möglich."));
    onDesk(undated);
    ops.AufgabeAufschieben(3);
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Sie haben bereits die Deadline 20.05.2025 erreicht!"));
    onDesk(atDeadline);
    ops.AufgabeAufschieben(3);
    EXPECT_EQ(stored(atDeadline, "Datum").toDate(), deadline);
    // Beyond the deadline: Yes sets the planned date on the deadline.
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Sie dürfen die Deadline 21.05.2025 nicht überschreiten!\n"
                                  "Ausführungsdatum auf Deadline setzen?"),
                   DialogResult::Yes);
    // Planned for 15 May, the task would move from today to 23 May, two days past its deadline of
    // 21 May.
    onDesk(beyond);
    ops.AufgabeAufschieben(3);
    EXPECT_EQ(stored(beyond, "Datum").toDate(), kOpsHeute.addDays(1));
    // A follow-up takes its deadline along.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Sie haben bereits die Deadline 21.05.2025 erreicht!\n"
                                  "Soll diese mit verschoben werden?"),
                   DialogResult::Yes);
    onDesk(followUp);
    // The new date of 27 May lies past the deadline of 21 May; unlike the task before, the
    // follow-up is offered a move of both dates.
    ops.AufgabeAufschieben(7);
    EXPECT_EQ(stored(followUp, "Datum").toDate(), kOpsHeute.addDays(7));
    EXPECT_EQ(stored(followUp, "Deadline").toDate(), kOpsHeute.addDays(7));
    // "Today" on a repetition from the planned date moves the desk on and changes nothing.
    onDesk(weekly);
    // The positive interval repeats from the planned date, and pulling that date to today would
    // shift the whole series.
    ops.AufgabeAufschieben(-1);
    EXPECT_EQ(stored(weekly, "Datum").toDate(), kOpsHeute.addDays(-2));
    EXPECT_NE(desk().fieldByName("ID").asInteger(), weekly);
    dialogs.verifyAllUsed();
}

// The danger is the neighbour: once the row is gone, a cursor can come to rest on the next task,
// and an edit without a fresh look by ID would change that one.
TEST_F(TaskOperationsTest, PostponingARowDeletedElsewhereChangesNoOtherTask) {
    const int gone = create({{"Status", 10}, {"Datum", kOpsHeute}});
    const int other = create({{"Status", 10}, {"Datum", kOpsHeute}});
    // The desk still shows it when the postponing begins: it does not look for other
    // workstations' saves meanwhile, however long the machine takes between the two.
    dm->database()->setPollInterval(600'000);
    // Both cursors are placed before the deletion, so the action starts from a selection that no
    // longer exists.
    onDesk(gone);
    // Another workstation deletes it.
    ASSERT_NO_FATAL_FAILURE(deleteElsewhere(gone));
    dialogs.expect(MessageKind::Error, QStringLiteral("Aufgabe nicht gefunden!"));
    ops.AufgabeAufschieben(3);
    EXPECT_EQ(stored(other, "Datum").toDate(), kOpsHeute);
    dialogs.verifyAllUsed();
}

TEST_F(TaskOperationsTest, AnActionOnATaskDeletedElsewhereChangesNoOtherTask) {
    // Every look for other workstations' saves re-reads the views: the selected task's
    // neighbour takes its place while the action runs.
    struct Case {
        const char* what;
        std::function<void()> action;
    };
    // Each action reaches its row in its own way, so each has to notice the loss by itself.
    // Marking as read also has to report false.
    const Case cases[] = {
        {"postponing", [this] { ops.AufgabeAufschieben(3); }},
        {"postponing to today", [this] { ops.AufgabeAufschieben(-1); }},
        {"postponing to a date", [this] { ops.AufgabeAufschieben(0, kOpsHeute.addDays(5)); }},
        {"completing", [this] { ops.AufgabeErledigen(false); }},
        {"the stop watch", [this] { ops.AufgabeStoppuhr(false); }},
        {"marking read", [this] { EXPECT_FALSE(ops.AufgabeGelesen()); }},
        {"linking", [this] { ops.AufgabeVerknuepfen(tasks()); }},
        {"following its link", [this] { ops.InternerLinkAusfuehren(desk()); }},
    };
    QStringList opened;
    // Each task carries a browser link, so an action that slipped to a neighbour would be seen
    // here as an opened address.
    ops.hooks().openBrowser = [&opened](const QString& a) {
        opened << a;
        return true;
    };
    // Linking needs a remembered record, otherwise it would have nothing to write into a wrong
    // row.
    ops.merken({dm->Mandant.ID, 10, 4, QStringLiteral("X"), -1, -1, QStringLiteral("Adresse 4")});
    // The fields the actions could write; a new action that writes others needs them added here,
    // or its damage goes unseen.
    const QStringList watched{"Datum",    "Deadline",  "Status",   "StatusDatum",
                              "Update",   "LinkTable", "LinkID",   "BenutzerID",
                              "GruppeID", "Intervall", "MandantID"};
    // Null is spelled out, so a field that changes from null to 0 or to an empty text counts as a
    // change.
    const auto snapshot = [&](int id) {
        QStringList values;
        for (const QString& f : watched) {
            const QVariant v = stored(id, f.toLatin1().constData());
            values << f + u'=' + (v.isNull() ? QStringLiteral("null") : v.toString());
        }
        return values.join(u' ').toStdString();
    };
    // The opposite of the test before: with no interval the views may be re-read in the middle of
    // an action.
    dm->database()->setPollInterval(0);
    for (const Case& c : cases) {
        const vx::test::FieldValues open{{"Status", 10},
                                         {"Datum", kOpsHeute},
                                         {"Beschreibung", QStringLiteral("{@}B;;http://x")}};
        // The deleted task lies between two equal ones, so it does not matter to which side a
        // cursor slips.
        const int before = create(open), gone = create(open), after = create(open);
        // With a mark on each task, marking the wrong one as read would show in its snapshot.
        for (const int id : {before, gone, after})
            vx::test::setPlain(tasks(), id, {{"Update", 4}});
        const std::string beforeValues = snapshot(before), afterValues = snapshot(after);
        onDesk(gone);
        ASSERT_NO_FATAL_FAILURE(deleteElsewhere(gone)) << c.what;
        dialogs.expect(MessageKind::Error, QStringLiteral("Aufgabe nicht gefunden!"));
        c.action();
        EXPECT_EQ(snapshot(before), beforeValues) << c.what;
        EXPECT_EQ(snapshot(after), afterValues) << c.what;
        // Checked in each round, so a missing message is reported under the action that owed it.
        EXPECT_EQ(dialogs.pending(), 0) << c.what;
    }
    EXPECT_TRUE(opened.isEmpty()) << opened.join(u' ').toStdString();
}

TEST_F(TaskOperationsTest, CompletingActivatesCompletesAndReactivates) {
    // Status 1 is a task in preparation; completing it only activates it, to status 10, and asks
    // nothing.
    const int prepared = create({{"Status", 1}});
    ASSERT_TRUE(tasks().locate(QStringLiteral("ID"), {prepared}));
    ops.AufgabeErledigen(false);
    EXPECT_EQ(stored(prepared, "Status").toInt(), 10);
    // Someone else's active task becomes the completing employee's.
    const int active = create({{"Status", 10}, {"BenutzerID", 2}});
    ASSERT_TRUE(tasks().locate(QStringLiteral("ID"), {active}));
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Aufgabe erledigt?"),
                   DialogResult::Yes);
    // With true the user is asked first. The calls with false take prepared and completed tasks
    // back to active without a question.
    ops.AufgabeErledigen(true);
    EXPECT_EQ(stored(active, "Status").toInt(), 100);
    EXPECT_EQ(stored(active, "StatusGruppe").toInt(), 8);
    EXPECT_EQ(stored(active, "BenutzerID").toInt(), 1);
    EXPECT_EQ(stored(active, "StatusDatum").toDateTime(), QDateTime(kOpsHeute, QTime(9, 30)));
    ASSERT_TRUE(tasks().locate(QStringLiteral("ID"), {active}));
    // The same action on a completed task reopens it, and the time of completion has to go with
    // the status.
    ops.AufgabeErledigen(false);
    EXPECT_EQ(stored(active, "Status").toInt(), 10);
    EXPECT_TRUE(stored(active, "StatusDatum").isNull());
    // An event is completed by its date.
    const int event = create({{"Art", 2}});
    ASSERT_TRUE(tasks().locate(QStringLiteral("ID"), {event}));
    dialogs.expect(
        MessageKind::Information,
        QStringLiteral("Ereignisse werden erledigt, indem man ein Eintritts-Datum eingibt."));
    ops.AufgabeErledigen(true);
    // Leaving its group on the way.
    const int grouped = create({{"Status", 10}, {"GruppeID", 77}});
    // Group 77 has no row here; the hook alone supplies the name "G77" that the question shows.
    ops.hooks().groupName = [](int g) {
        return std::optional<QString>(QStringLiteral("G%1").arg(g));
    };
    ASSERT_TRUE(tasks().locate(QStringLiteral("ID"), {grouped}));
    // The questions come in this order, and only after both are answered is the task stored as
    // done and out of its group.
    dialogs
        .expect(MessageKind::Confirmation, QStringLiteral("Aufgabe erledigt?"), DialogResult::Yes)
        .expect(MessageKind::Confirmation,
                QStringLiteral("Aufgabe gehört der Gruppe \"G77\" an!\nAus dieser entfernen?"),
                DialogResult::Yes);
    ops.AufgabeErledigen(true);
    // Leaving the group stores null, not 0; 0 is what a group's own row holds in this field.
    EXPECT_TRUE(stored(grouped, "GruppeID").isNull());
    EXPECT_EQ(stored(grouped, "Status").toInt(), 100);
    dialogs.verifyAllUsed();
}

// A running watch books its minutes before the task is done, billing mark or not.
TEST_F(TaskOperationsTest, CompletingARunningWatchGoesThroughTheStopWatch) {
    // An active task with a StatusDatum is one whose watch runs. By the fixed clock this one has
    // been running for an hour and a half.
    const QDateTime started(kOpsHeute, QTime(8, 0));
    const int id =
        create({{"Status", 10}, {"Datum", kOpsHeute}, {"StatusDatum", started}, {"Berechnen", 1}});
    ASSERT_TRUE(tasks().locate(QStringLiteral("ID"), {id}));
    // Without the stop-watch dialog nothing changes: the start stays for the minutes.
    dialogs.expect(MessageKind::Warning,
                   QStringLiteral("Diese Aufgabe ist zur Berechnung markiert!"));
    // Completing right away would overwrite the start time with the time of completion, and the
    // minutes could no longer be worked out.
    ops.AufgabeErledigen(true);
    EXPECT_EQ(stored(id, "StatusDatum").toDateTime(), started);
    EXPECT_EQ(stored(id, "Status").toInt(), 10);
    std::vector<bool> shown;
    // The dialog is told that the task is to be completed, and it finds the task already in edit,
    // so it can write into the open row.
    ops.hooks().stopWatchDialog = [&](bool done) {
        shown.push_back(done);
        EXPECT_EQ(tasks().state(), vx::db::State::Edit);
    };
    dialogs.expect(MessageKind::Warning,
                   QStringLiteral("Diese Aufgabe ist zur Berechnung markiert!"));
    ops.AufgabeErledigen(true);
    EXPECT_EQ(shown, (std::vector<bool>{true}));
    // Starting the watch on a task planned for another day asks to plan it for today.
    const int later = create({{"Status", 10}, {"Datum", kOpsHeute.addDays(2)}});
    ASSERT_TRUE(tasks().locate(QStringLiteral("ID"), {later}));
    dialogs.expectMatch(MessageKind::Confirmation,
                        QRegularExpression("^Zur Aktivierung der Stoppuhr"), DialogResult::Yes);
    // Answering Yes does two things: the planned date moves from 22 May to today, and the start of
    // the watch is stored from the clock.
    ops.AufgabeStoppuhr(false);
    EXPECT_EQ(stored(later, "Datum").toDate(), kOpsHeute);
    EXPECT_EQ(stored(later, "StatusDatum").toDateTime(), QDateTime(kOpsHeute, QTime(9, 30)));
    dialogs.verifyAllUsed();
}

TEST_F(TaskOperationsTest, MarkingReadClearsTheMarksWithoutAChangeStamp) {
    const int id = create({{"Status", 10}, {"BenutzerID", 2}, {"Datum", kOpsHeute}});
    // The test sets no Update itself; the 5 comes from saving a task that belongs to another
    // employee.
    ASSERT_EQ(stored(id, "Update").toInt(), 5);
    ASSERT_TRUE(tasks().locate(QStringLiteral("ID"), {id}));
    EXPECT_TRUE(ops.AufgabeGelesen());
    EXPECT_TRUE(stored(id, "Update").isNull());
    // Reading is no change to the task, so its change stamp must stay empty.
    EXPECT_TRUE(stored(id, "GeaendertDatum").isNull());
    // While the task is being edited only the buffer loses them; the edit stays.
    vx::test::setPlain(tasks(), id, {{"Update", 4}});
    // The mark was written past this cursor's row, so the row has to be read again before the edit
    // starts.
    tasks().refresh();
    ASSERT_TRUE(tasks().locate(QStringLiteral("ID"), {id}));
    tasks().edit();
    tasks().fieldByName("Beschreibung").setValue(QStringLiteral("neu"));
    // Posting or cancelling at this point would store the user's half-finished text or lose it.
    // Only the field in the buffer is cleared, and the user's own post stores both.
    EXPECT_TRUE(ops.AufgabeGelesen());
    EXPECT_EQ(tasks().state(), vx::db::State::Edit);
    EXPECT_TRUE(tasks().fieldByName("Update").isNull());
    tasks().post();
    EXPECT_EQ(stored(id, "Beschreibung").toString(), "neu");
    EXPECT_TRUE(stored(id, "Update").isNull());
}

TEST_F(TaskOperationsTest, ReferencesNameTheirRecord) {
    // Positive codes are kinds of documents, negative ones other records. An unknown code gives an
    // empty text rather than an error.
    EXPECT_EQ(ops.VerweisText(1, 12), "Angebot Nr. 12");
    EXPECT_EQ(ops.VerweisText(10, 3), "Schnell-Brief Nr. 3");
    EXPECT_EQ(ops.VerweisText(-110, 5), "Adresse-Nr. 5");
    EXPECT_EQ(ops.VerweisText(-106, 400), "Kostenstelle 400");
    EXPECT_EQ(ops.VerweisText(-130, 9), "");
    // With the hook present an address is named by its text; without it the number has to do, as
    // above.
    ops.hooks().adresseText = [](int id) { return QStringLiteral("Berger,  Ulm %1").arg(id); };
    EXPECT_EQ(ops.VerweisText(-110, 5), "Berger,  Ulm 5");
}

TEST_F(TaskOperationsTest, InternalLinksOpenOnlyWhatTheyMayOpen) {
    // All three hooks write into one list, each with its own word, so the list shows which way a
    // link went as well as whether it opened.
    QStringList opened;
    ops.hooks().openBrowser = [&](const QString& a) {
        opened << u"browser " + a;
        return true;
    };
    ops.hooks().startProgram = [&](const QString& p) {
        opened << u"start " + p;
        return true;
    };
    ops.hooks().openPath = [&](const QString& p) {
        opened << u"open " + p;
        return true;
    };
    // The file has to exist, because a link of type R opens only an existing file; its content
    // does not matter.
    const QString file = program.path() + QStringLiteral("/notiz.txt");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Works because create leaves the cursor on the task it has just saved.
    const auto follow = [&](const QString& text) {
        create({{"Beschreibung", text}});
        ops.InternerLinkAusfuehren(tasks());
    };
    follow(QStringLiteral("{@}B;;http://x"));
    follow(QStringLiteral("{@}R;;") + file);
    // A text that is no existing file is not run, whatever it holds.
    dialogs.expectMatch(MessageKind::Error, QRegularExpression("."));
    follow(QStringLiteral("{@}R;;/bin/echo x; rm -rf /"));
    dialogs.expect(MessageKind::Information, QStringLiteral("Drucken derzeit noch nicht möglich."));
    follow(QStringLiteral("{@}P;;Liste"));
    // A caption but no address after it: nothing is opened and no dialog appears.
    follow(QStringLiteral("{@}B;Cap"));
    // The file goes through openPath and not startProgram, and the refused links have left no
    // trace in the list.
    EXPECT_EQ(opened, (QStringList{"browser http://x", "open " + file}));
    dialogs.verifyAllUsed();
}

// The sink set below captures nothing, so the addresses it gets are kept in a static list.
QList<QUrl>& sunk() {
    static QList<QUrl> urls;
    return urls;
}

// Through the desktop: web pages and mail addresses open; any other scheme does not.
TEST_F(TaskOperationsTest, BrowserLinksOpenOnlyWebAndMailAddresses) {
    // The list outlives a test, so a repeated run would otherwise begin with the addresses of the
    // last one.
    sunk().clear();
    // No openBrowser hook is set here, so the links take the real way through the shell; the sink
    // catches them before the desktop would open them.
    vx::os::setUrlSink([](const QUrl& u) {
        sunk() << u;
        return true;
    });
    const auto follow = [&](const char* text) {
        create({{"Beschreibung", QString::fromUtf8(text)}});
        ops.InternerLinkAusfuehren(tasks());
    };
    follow("{@}B;;https://example.org/a");
    follow("{@}B;;mailto:info@example.org");
    dialogs.expectMatch(MessageKind::Error, QRegularExpression("."));
    follow("{@}B;;file:///etc/passwd");
    // The sink belongs to the whole process and would also catch the addresses of later tests, so
    // it is taken out before the results are compared.
    vx::os::setUrlSink(nullptr);
    EXPECT_EQ(sunk(),
              (QList<QUrl>{QUrl("https://example.org/a"), QUrl("mailto:info@example.org")}));
    dialogs.verifyAllUsed();
}

TEST_F(TaskOperationsTest, LinkingATaskToTheRememberedRecord) {
    const int mandant = dm->Mandant.ID;
    // Linked to address 42 with the text key and the -1 values that a link to an address carries;
    // the choice offered below depends on this.
    const int task = create({{"MandantID", mandant},
                             {"LinkTable", 10},
                             {"LinkID", 42},
                             {"LinkIDa", "X"},
                             {"LinkGruppeID", -1},
                             {"LinkBarcode", -1}});
    // Nothing remembered: the context port is not there.
    ops.MerkenFuerVerknuepfung(100);
    // A linkTable of -1 marks that no record is remembered.
    EXPECT_EQ(ops.merker().linkTable, -1);
    ops.hooks().datensatzKontext = [mandant](int, const QString& prefix) {
        EXPECT_EQ(prefix, "Merken für Verknüpfung");
        // The hook leaves the table at 0. MerkenFuerVerknuepfung fills in the table it was called
        // with, as the 100 checked below shows.
        return std::optional<RememberedLink>(
            RememberedLink{mandant, 0, 7, "X", -1, -1, QStringLiteral("Vorgang 7")});
    };
    ops.MerkenFuerVerknuepfung(100);
    EXPECT_EQ(ops.merker().linkTable, 100);
    std::vector<ChoiceRequest> asked;
    // Answers with choice 1, the one whose text is compared below: the address moves into the
    // reference.
    ops.hooks().choose = [&asked](const ChoiceRequest& r) {
        asked.push_back(r);
        return std::optional<int>(1);
    };
    // An address link moved into the reference, the task linked with the process.
    ASSERT_TRUE(tasks().locate(QStringLiteral("ID"), {task}));
    ops.AufgabeVerknuepfen(tasks());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].headline, "Aufgabe bereits mit Adresse verknüpft!");
    EXPECT_EQ(asked[0].helpNumber, 15);
    EXPECT_EQ(asked[0].texts.value(1),
              "Verlegt die Verknüpfung mit der Adresse in den Verweis und verknüpft mit dem "
              "Vorgang.");
    // The old link 10/42 becomes the reference -110/42, and the freed link fields take 100/7, so
    // neither record is lost.
    EXPECT_EQ(stored(task, "LinkTable").toInt(), 100);
    EXPECT_EQ(stored(task, "LinkID").toInt(), 7);
    EXPECT_EQ(stored(task, "BelegGruppeID").toInt(), -110);
    EXPECT_EQ(stored(task, "BelegID").toInt(), 42);
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Aufgabe ist bereits verknüpft mit\nVorgang 7!"));
    // Linking to the same record again is recognised and only reported; neither a choice nor a
    // question to overwrite follows.
    ops.AufgabeVerknuepfen(tasks());
    // Another record: asked, and the reference to an address goes when the user says so.
    ops.merken({mandant, 11, 5, "X", -1, -1, QStringLiteral("Ansprechpartner 5")});
    dialogs
        .expect(MessageKind::Confirmation, QStringLiteral("Verknüpfung von Aufgabe überschreiben?"),
                DialogResult::Yes)
        .expect(MessageKind::Confirmation,
                QStringLiteral("Die Aufgabe verweist auf eine Adresse!\n"
                               "Soll dieser Verweis entfernt werden?"),
                DialogResult::Yes);
    // Two separate answers: the first allows the new link, the second removes the reference to the
    // address that the step before had put there.
    ops.AufgabeVerknuepfen(tasks());
    EXPECT_EQ(stored(task, "LinkTable").toInt(), 11);
    EXPECT_EQ(stored(task, "LinkID").toInt(), 5);
    EXPECT_TRUE(stored(task, "BelegGruppeID").isNull());
    // Still one: a task linked to a process is overwritten after a plain question, without the
    // choice made for an address.
    EXPECT_EQ(asked.size(), 1u);
    create({{"Art", 0}, {"GruppeID", 0}});
    dialogs.expect(MessageKind::Error, QStringLiteral("Gruppen können nicht verknüpft werden!"));
    ops.AufgabeVerknuepfen(tasks());
    dialogs.verifyAllUsed();
}

// Adds what following up an offer needs: the company's settings and an editor that saves at once.
class OfferFollowUpTest : public TaskOperationsTest {
protected:
    OfferFollowUpTest() {
        Table& m = mandanten();
        // A constructor cannot use ASSERT, which returns from the function, so a failure here is
        // recorded and the test goes on.
        EXPECT_TRUE(m.locate(QStringLiteral("ID"), {dm->Mandant.ID}));
        m.edit();
        m.fieldByName("AngebotTerminTage").setValue(14);
        m.fieldByName("AngebotTerminBenutzer").setValue(3);
        m.post();
        ops.hooks().createEditor = [] { return true; };
        // The editor saves what it was shown.
        ops.hooks().showEditor = [this] {
            ++editorShown;
            // The operation fills a new row and leaves the saving to the editor; without this post
            // no task would be stored.
            tasks().post();
            return 1;
        };
    }
    int followUps(int offer) { return rowsOf(tasks(), "LinkID", offer); }
    int editorShown = 0;
    // 55 becomes the task's LinkID, 8 the address in its reference and 4 its employee.
    OfferRef offer{1, 1, 55, 3, 8, 4};
};

TEST_F(OfferFollowUpTest, AnOfferGetsOneFollowUpTaskThatItsBookingsClose) {
    // The number says what happened to the offer: 1 creates the follow-up, 3 sets it done and 2
    // removes it, as the steps below show.
    ops.AngebotNachfassen(false, 1, offer);
    ASSERT_EQ(followUps(55), 1);
    Table& t = tasks();
    ASSERT_TRUE(t.locate(QStringLiteral("LinkID"), {55}));
    // Kept because the steps below move the cursor, and the same task has to be found again.
    const int id = t.fieldByName("ID").asInteger();
    EXPECT_EQ(t.fieldByName("Art").asInteger(), 4);
    // The 14 days of the company's settings count from today and give 3 June 2025.
    EXPECT_EQ(t.fieldByName("Datum").asDate(), kOpsHeute.addDays(14));
    // Compared as text, so the number and string fields can share one loop. The employee is the
    // offer's 4, not the 3 from the company's settings.
    for (auto [field, value] :
         {std::pair{"MandantID", QVariant(dm->Mandant.ID)}, std::pair{"LinkTable", QVariant(30)},
          std::pair{"LinkIDa", QVariant("X")}, std::pair{"LinkGruppeID", QVariant(1)},
          std::pair{"LinkBarcode", QVariant(-1)}, std::pair{"BelegGruppeID", QVariant(-110)},
          std::pair{"BelegID", QVariant(8)}, std::pair{"BenutzerID", QVariant(4)}})
        EXPECT_EQ(t.fieldByName(field).value().toString(), value.toString()) << field;
    // Saved in preparation it is not the offer's active follow-up yet; activated it is.
    ASSERT_TRUE(t.locate(QStringLiteral("ID"), {id}));
    ops.AufgabeErledigen(false);
    dialogs.expect(
        MessageKind::Information,
        QStringLiteral("Für dieses Angebot existiert bereits eine Aufgabe zum Nachfassen!"));
    // The existing task is shown in the editor instead of a second one being made: the editor
    // count rises to 2 while the number of tasks stays 1.
    ops.AngebotNachfassen(true, 1, offer);
    EXPECT_EQ(followUps(55), 1);
    EXPECT_EQ(editorShown, 2);
    // Set done by a booking; once active again, the cancelled offer takes it away.
    ops.AngebotNachfassen(false, 3, offer);
    EXPECT_EQ(stored(id, "Status").toInt(), 100);
    ASSERT_TRUE(t.locate(QStringLiteral("ID"), {id}));
    ops.AufgabeErledigen(false);
    // The task is active again at this point; the cancelled offer deletes it instead of only
    // setting it done.
    ops.AngebotNachfassen(false, 2, offer);
    EXPECT_EQ(followUps(55), 0);
    // The shared table must come back without an index chosen, or later users of it would see its
    // rows in another order.
    EXPECT_TRUE(t.indexName().isEmpty());
    dialogs.verifyAllUsed();
}

TEST_F(OfferFollowUpTest, NothingWithoutDaysOrForOtherDocuments) {
    OfferRef order = offer;
    // Only the document group differs from the offer, so the group alone has to stop the
    // follow-up.
    order.gruppeId = 2;
    ops.AngebotNachfassen(false, 1, order);
    EXPECT_EQ(followUps(55), 0);
    Table& m = mandanten();
    ASSERT_TRUE(m.locate(QStringLiteral("ID"), {dm->Mandant.ID}));
    m.edit();
    // Cleared to null, not set to 0: without a number of days no follow-up is planned, even for a
    // real offer.
    m.fieldByName("AngebotTerminTage").clear();
    m.post();
    ops.AngebotNachfassen(false, 1, offer);
    EXPECT_EQ(followUps(55), 0);
    // Neither call may get as far as the editor; a task begun and then dropped would be seen here.
    EXPECT_EQ(editorShown, 0);
}

// A second active follow-up task of the same offer is refused in the save's transaction.
TEST_F(OfferFollowUpTest, ASecondActiveFollowUpIsRefusedOnSave) {
    // These six values together identify the offer, so both tasks carry exactly the same link.
    const QVariantList link{dm->Mandant.ID, 30, 55, QStringLiteral("X"), 1, -1};
    // Writes the task directly, without AngebotNachfassen and its own look for an existing
    // follow-up, so only the check made on saving can refuse it.
    const auto add = [&] {
        Table& t = tasks();
        t.append();
        const char* names[] = {"MandantID", "LinkTable",    "LinkID",
                               "LinkIDa",   "LinkGruppeID", "LinkBarcode"};
        // The bound has to match the length of both lists, since the names and the values are
        // paired by position.
        for (int i = 0; i < 6; ++i)
            t.fieldByName(names[i]).setValue(link[i]);
        t.fieldByName("Art").setValue(4);
        t.fieldByName("Status").setValue(10);
        t.post();
    };
    add();
    dialogs.expect(
        MessageKind::Error,
        QStringLiteral("Für dieses Angebot existiert bereits eine Aufgabe zum Nachfassen!"));
    // The refusal shows its message and then breaks off the post with an exception, so nothing of
    // the second task is stored.
    EXPECT_THROW(add(), vx::db::Aborted);
    // The refused row is still open in the table and has to be dropped before the rows are
    // counted.
    tasks().cancel();
    EXPECT_EQ(followUps(55), 1);
    dialogs.verifyAllUsed();
}

}  // namespace
