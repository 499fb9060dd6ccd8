/*
 * Runs the process jobs through the batch runner on a test client and compares the stored rows
 * afterwards. One job deals with expired outside reactions, the other recounts the open processes
 * of each type. Results are read through cursors of their own, so the module's current record does
 * not influence them. Beyond the normal run, the tests make single writes fail, kill a separate
 * program in the middle of the check and move the clock to the next day.
 */
#include "calendar/processes/VorgangJobs.h"

#include "calendar/processes/tests/VorgangFixture.h"
#include "core/datamodule/BookingLock.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/jobs/RunnerHooks.h"
#include "testsupport/client/ProbeRuns.h"
#include "testsupport/client/WriteFailure.h"

using vx::db::Table;
using vx::ui::MessageKind;

namespace vx::calendar::processes::test {

namespace {

class VorgangJobsTest : public VorgangFixture {
protected:
    VorgangJobsTest() : runner(registry, runnerHooks) {
        runnerHooks.employeeExists = [](int) { return true; };
        // The jobs receive functions instead of pointers, so the module and the task rules are
        // looked up when they are asked for, not at registration.
        EXPECT_TRUE(registerVorgangJobs(
            registry, [this] { return m; }, [this] { return &rules; }));
    }
    // The action has to be accepted before Execute, and the outcome is read from the runner's
    // state afterwards. False therefore means that the job ran and reported failure.
    bool run(int code) {
        EXPECT_TRUE(runner.SetAktion(qint16(code)));
        runner.SetHeadline(QStringLiteral("Test"));
        runner.Execute();
        return runner.state().JobOk;
    }
    // The tasks linked to process `id`: kind, status, employee, whether it is marked unseen
    // for him, date and text, one line each.
    QStringList tasksOf(int id) {
        const auto t = vx::test::cursorOn(*dm, *dm->TAufgaben);
        QStringList out;
        for (t->first(); !t->eof(); t->next()) {
            // Both parts of the link have to match, because the same ID can occur under another
            // table number.
            if (t->fieldByName("LinkTable").asInteger() != 100 ||
                t->fieldByName("LinkID").asInteger() != id)
                continue;
            // Gives for example "1|10|4|1|2025-05-15|text". Only the lowest bit of Update is
            // shown, so other bits in that field do not disturb the comparison.
            out << QStringList{t->fieldByName("Art").asString(),
                               t->fieldByName("Status").asString(),
                               t->fieldByName("BenutzerID").asString(),
                               QString::number(t->fieldByName("Update").asInteger() & 1),
                               t->fieldByName("Datum").asDate().toString(Qt::ISODate),
                               t->fieldByName("Beschreibung").asString()}
                       .join(u'|');
        }
        return out;
    }
    // The date is kept in the row whose key is the negated client ID, so client 1 uses -1. A
    // missing row gives an invalid date, which equals no real day.
    QDate lockDate() {
        const auto t = vx::test::cursorOn(*dm, *dm->TMandanten);
        return t->findKey({-dm->Mandant.ID}) ? t->fieldByName("InventurDatum").asDate() : QDate();
    }

    // Members are built in the order of declaration, and the runner's constructor takes the
    // registry and the hooks, so both have to stand before it.
    batch::ActionRegistry registry;
    batch::RunnerHooks runnerHooks;
    batch::BatchRunner runner;
};

TEST_F(VorgangJobsTest, ExpiredOutsideReactionsAreClosedOrPutBackOnTheDesk) {
    addType(QStringLiteral("T"));
    // The fixture's clock stands at noon on 15 May 2025, so yesterday is the 14.05.2025 that
    // appears in the expected texts.
    const QDate heute = vx::core::Clock::today(), gestern = heute.addDays(-1);
    // Action 1 is the case that closes the process on expiry, action 2 the one that keeps it open
    // and reminds the employee.
    const int schliessen = addProcess(QStringLiteral("T"), {{"Datum", gestern}, {"Aktion", 1}});
    const int erinnern =
        addProcess(QStringLiteral("T"), {{"Datum", gestern}, {"Aktion", 2}, {"BenutzerID", 4}});
    const int heuteFaellig = addProcess(QStringLiteral("T"), {{"Datum", heute}, {"Aktion", 1}});
    // A process with an action and no date (written past the rules) counts as expired.
    const int ohneDatum = addProcess(QStringLiteral("T"));
    vx::test::setPlain(vorgaenge(), ohneDatum, {{"Aktion", 1}});
    ASSERT_EQ(type(QStringLiteral("T"), "Aktive").toInt(), 4);

    ASSERT_TRUE(run(kAktionFristenCheck));
    EXPECT_EQ(process(schliessen, "Status").toInt(), 0);
    EXPECT_TRUE(process(schliessen, "Datum").isNull());
    EXPECT_TRUE(process(schliessen, "Aktion").isNull());
    EXPECT_EQ(process(schliessen, "ErledigtDatum").toDateTime(), vx::core::Clock::now());
    // The closing note is expected as kind 2 with status 150 and not marked unseen. The reminder
    // further down is kind 1 with status 10, goes to employee 4 of the process and is marked
    // unseen.
    EXPECT_EQ(tasksOf(schliessen),
              QStringList{QStringLiteral("2|150|1|0|2025-05-15|Vorgang geschlossen, da Frist für "
                                         "Fremdreaktion am 14.05.2025 abgelaufen.")});
    EXPECT_EQ(process(erinnern, "Status").toInt(), 1);
    EXPECT_EQ(process(erinnern, "Datum").toDate(), heute);
    EXPECT_TRUE(process(erinnern, "Aktion").isNull());
    EXPECT_EQ(tasksOf(erinnern),
              QStringList{QStringLiteral("1|10|4|1|2025-05-15|Frist für Fremdreaktion am "
                                         "14.05.2025 abgelaufen.")});
    // A deadline of today has not expired yet: status and action stay and no task is written.
    EXPECT_EQ(process(heuteFaellig, "Status").toInt(), 1);
    EXPECT_EQ(process(heuteFaellig, "Aktion").toInt(), 1);
    EXPECT_TRUE(tasksOf(heuteFaellig).isEmpty());
    EXPECT_EQ(process(ohneDatum, "Status").toInt(), 0);
    ASSERT_EQ(tasksOf(ohneDatum).size(), 1);
    // The two spaces before "abgelaufen" are intended, as the missing date leaves an empty place
    // in the sentence.
    EXPECT_TRUE(tasksOf(ohneDatum).first().endsWith(
        QStringLiteral("Vorgang geschlossen, da Frist für Fremdreaktion am  abgelaufen.")));
    // The closed ones left the count; a second run finds nothing more.
    EXPECT_EQ(type(QStringLiteral("T"), "Aktive").toInt(), 2);
    // Counts the processes through their index, so it confirms the counter in the type row
    // independently of it.
    EXPECT_EQ(openOf(QStringLiteral("T")), 2);
    ASSERT_TRUE(run(kAktionFristenCheck));
    EXPECT_EQ(tasksOf(erinnern).size(), 1);
}

TEST_F(VorgangJobsTest, EachExpiredProcessIsHandledWhollyOrNotAtAll) {
    addType(QStringLiteral("T"));
    const QDate gestern = vx::core::Clock::today().addDays(-1);
    addProcess(QStringLiteral("T"), {{"Datum", gestern}, {"Aktion", 1}});
    const auto state = [this] {
        return vx::test::tableRows(*dm, {{&vorgaenge(), {"ID", "Status", "Aktion", "Datum"}},
                                         {&typen(), {"IDa", "Aktive"}},
                                         {dm->TAufgaben, {"LinkID", "Art"}}});
    };
    const QStringList before = state();
    struct Write {
        const Table* table;
        const char* op;
    };
    // Each round blocks one kind of write that the check needs: adding the note, updating it,
    // changing the process and changing the type's counter. Whichever fails, the run has to report
    // failure and all three tables must read as before, so the writes for a process have to share
    // one transaction.
    for (const Write& w : {Write{dm->TAufgaben, "INSERT"}, Write{dm->TAufgaben, "UPDATE"},
                           Write{&vorgaenge(), "UPDATE"}, Write{&typen(), "UPDATE"}}) {
        SCOPED_TRACE(std::string(w.op) + " " + w.table->tableName().toStdString());
        // The pattern accepts any message that is not empty; what counts is that an error is shown
        // in each round.
        dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral(".")));
        vx::test::failWrites(*dm, *w.table, w.op, true);
        EXPECT_FALSE(run(kAktionFristenCheck));
        vx::test::failWrites(*dm, *w.table, w.op, false);
        dialogs.verifyAllUsed();
        EXPECT_EQ(state(), before);
    }
    // With the block lifted the same process can still be handled, and the counter goes from 1 to
    // 0. The failed rounds left nothing behind that stops a later run.
    ASSERT_TRUE(run(kAktionFristenCheck));
    EXPECT_EQ(type(QStringLiteral("T"), "Aktive").toInt(), 0);
}

// Another program killed at each write of the check or inside a commit: each expired process is
// closed with its note and its count, or left as it was.
TEST_F(VorgangJobsTest, AKilledCheckLeavesEachProcessBeforeOrAfter) {
    addType(QStringLiteral("T"));
    const QDate gestern = vx::core::Clock::today().addDays(-1);
    const int id = addProcess(QStringLiteral("T"), {{"Datum", gestern}, {"Aktion", 1}});
    const auto state = [this] {
        return vx::test::tableRows(*dm, {{&vorgaenge(), {"ID", "Status", "Aktion"}},
                                         {&typen(), {"IDa", "Aktive"}},
                                         {dm->TAufgaben, {"LinkID", "Art", "Beschreibung"}}});
    };
    vx::test::ProbeRuns probe{QStringLiteral(VX_PROCESS_PROBE)};
    // Hides the fixture's run inside this test: the check runs in the separate program here, and n
    // is passed on to it. With 0 it has to run to its end, which supplies the state expected
    // afterwards.
    const auto run = [&](int n) {
        return probe.run(
            {program.path(), QStringLiteral("check"), QString::number(n), QStringLiteral("T")});
    };
    // Puts the rows back directly, past the module's rules, so the counter does not follow the
    // process and has to be set to 1 by hand. An ASSERT in here leaves only the lambda, which is
    // why the state is compared again after the first call.
    const auto reset = [&] {
        vx::test::deleteAllRows(*dm, {dm->TAufgaben});
        vx::test::setPlain(vorgaenge(), id, {{"Status", 1}, {"Aktion", 1}, {"Datum", gestern}});
        ASSERT_TRUE(vx::test::changePlain(typen(), "IDa", QStringLiteral("T"), {{"Aktive", 1}}));
    };
    const QStringList before = state();
    ASSERT_TRUE(run(0)) << qPrintable(probe.output());
    const QStringList after = state();
    // If both states were equal, every killed run would match one of them and the test would prove
    // nothing.
    ASSERT_NE(after, before);
    reset();
    ASSERT_EQ(state(), before);
    const vx::test::KilledRuns runs{run, state, reset, before, after};
    // The note (with its numbering), the process and the count, then the commit.
    EXPECT_GE(vx::test::eachKillLeavesBeforeOrAfter(20, runs, probe), 3);
}

TEST_F(VorgangJobsTest, TheCheckRunsOnceADayUnderTheBookingLock) {
    addType(QStringLiteral("T"));
    const QDate gestern = vx::core::Clock::today().addDays(-1);
    const int p = addProcess(QStringLiteral("T"), {{"Datum", gestern}, {"Aktion", 1}});
    // Switched off: nothing changes, and the day still counts as checked.
    setSystemSwitches("Vorgaenge=0");
    ASSERT_TRUE(FristenCheckBeiMandantWahl(*dm, runner));
    EXPECT_EQ(process(p, "Status").toInt(), 1);
    EXPECT_EQ(lockDate(), vx::core::Clock::today());
    // The second call on the same day finds the stored date up to date and does not start the
    // check.
    EXPECT_FALSE(FristenCheckBeiMandantWahl(*dm, runner));
    // The next day, switched on: the process is closed and the date moves on.
    setSystemSwitches("Vorgaenge=1");
    clock.set(QDateTime(vx::core::Clock::today().addDays(1), QTime(8, 0)));
    ASSERT_TRUE(FristenCheckBeiMandantWahl(*dm, runner));
    EXPECT_EQ(process(p, "Status").toInt(), 0);
    EXPECT_EQ(lockDate(), vx::core::Clock::today());
    // A failed check leaves the date, so the next choice of the client runs it again.
    clock.set(QDateTime(vx::core::Clock::today().addDays(1), QTime(8, 0)));
    const int q = addProcess(QStringLiteral("T"),
                             {{"Datum", vx::core::Clock::today().addDays(-1)}, {"Aktion", 2}});
    dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral(".")));
    vx::test::failWrites(*dm, *dm->TAufgaben, "INSERT", true);
    // True says that the check was started, not that it succeeded. The failure shows in the stored
    // date, which stays on the day before, and in the untouched action of the process.
    ASSERT_TRUE(FristenCheckBeiMandantWahl(*dm, runner));
    vx::test::failWrites(*dm, *dm->TAufgaben, "INSERT", false);
    dialogs.verifyAllUsed();
    EXPECT_EQ(lockDate(), vx::core::Clock::today().addDays(-1));
    EXPECT_EQ(process(q, "Aktion").toInt(), 2);
    // Without the job nothing runs and nothing is written.
    removeVorgangJobs(registry);
    EXPECT_FALSE(FristenCheckBeiMandantWahl(*dm, runner));
    EXPECT_EQ(lockDate(), vx::core::Clock::today().addDays(-1));
}

TEST_F(VorgangJobsTest, TheRecountSetsEveryTypeToItsOpenProcesses) {
    addType(QStringLiteral("A"));
    addType(QStringLiteral("B"));
    addType(QStringLiteral("C"));
    for (int i = 0; i < 3; ++i)
        addProcess(QStringLiteral("A"));
    // Type B gets one closed and one open process, so counting all its rows would give 2 instead
    // of the expected 1.
    const int done = addProcess(QStringLiteral("B"));
    // VorgangBuchen takes no argument and works on the module's current record, so the cursor has
    // to be on the process first.
    ASSERT_TRUE(goTo(done));
    m->VorgangBuchen();
    addProcess(QStringLiteral("B"));
    // Two kinds of bad counter are prepared: a wrong number for A and null for C, which has no
    // processes at all.
    ASSERT_TRUE(vx::test::changePlain(typen(), "IDa", QStringLiteral("A"), {{"Aktive", 9}}));
    ASSERT_TRUE(
        vx::test::changePlain(typen(), "IDa", QStringLiteral("C"), {{"Aktive", QVariant()}}));
    ASSERT_TRUE(run(kAktionAktiveZaehlen));
    EXPECT_EQ(type(QStringLiteral("A"), "Aktive").toInt(), 3);
    EXPECT_EQ(type(QStringLiteral("B"), "Aktive").toInt(), 1);
    // Compared as a variant on purpose: toInt() turns null into 0 as well and would not show
    // whether the recount had written a number.
    EXPECT_EQ(type(QStringLiteral("C"), "Aktive"), QVariant(0));
}

}  // namespace

}  // namespace vx::calendar::processes::test
