// Booking a month is one step: a write that fails or a process killed inside it leaves the month
// open as a whole. Two workstations recording at once keep the numbers and balances in line.
#include "accounting/records/KasseJob.h"
#include "accounting/records/tests/KasseFixture.h"

#include "batch/jobs/CoreJobs.h"
#include "core/jobs/BatchRunner.h"
#include "platform/db/Database.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/SchreibFehler.h"

#include <QRegularExpression>
#include <cmath>

namespace {

using vx::ui::MessageKind;

// Seeds a chain of balances across three months: June is booked, July has three open entries and
// August one. July ends at 30 - 5 = 25, and August continues with 35. The neighbours show that
// booking July touches no other month.
class KasseAbbruchTest : public vx::test::KasseFixture {
protected:
    KasseAbbruchTest() {
        eintrag(QDate(2025, 6, 30), 1, 1, 10.0, 10.0, 1);
        eintrag(QDate(2025, 7, 2), 1, 1, 10.0, 20.0);
        eintrag(QDate(2025, 7, 9), 2, 1, 10.0, 30.0);
        eintrag(QDate(2025, 7, 31), 3, -1, 5.0, 25.0);
        eintrag(QDate(2025, 8, 1), 1, 1, 10.0, 35.0);
    }
    // July open again.
    void zurueck() {
        // Undoes a July booking by hand. Checking the month without the year is enough because
        // every seeded row lies in 2025; June must stay booked, or the list would no longer equal
        // the starting state.
        const auto t = vx::test::cursorOn(*dm, *dm->TKasse);
        for (t->first(); !t->eof(); t->next()) {
            if (t->fieldByName("Datum").asDate().month() != 7)
                continue;
            t->edit();
            t->fieldByName("Gebucht").setValue(0);
            t->post();
        }
    }
    // Runs the real booking job for July 2025 through a batch runner and returns its JobOk. Year
    // and month go into the runner's state before Execute, and the registry and hooks are declared
    // first so that they outlive the runner.
    bool buchen() {
        vx::batch::ActionRegistry registry;
        EXPECT_TRUE(vx::accounting::records::registerKasseJob(registry, *dm));
        vx::batch::RunnerHooks hooks;
        vx::batch::installRunnerHooks(*dm, hooks);
        vx::batch::BatchRunner runner(registry, hooks);
        EXPECT_TRUE(runner.SetAktion(vx::accounting::records::kAktionKasseBuchen));
        runner.state().JobYear = 2025;
        runner.state().ParamID = 7;
        runner.Execute();
        return runner.state().JobOk;
    }

    vx::test::ProbeRuns kinder{QStringLiteral(VX_KASSE_PROBE)};
};

// July's three open entries are three writes: a failure at any of them leaves all three open.
TEST_F(KasseAbbruchTest, AFailedWriteLeavesTheMonthOpen) {
    const QStringList vorher = eintraege();
    vx::test::SchreibFehler fehler(*dm, {QStringLiteral("Kasse")});
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        fehler.arm(n);
        dialogs.expectMatch(MessageKind::Error, QRegularExpression("^Tabelle .Kasse."));
        EXPECT_FALSE(buchen());
        dialogs.verifyAllUsed();
        EXPECT_TRUE(fehler.fired());
        EXPECT_EQ(eintraege(), vorher);
        // A failed run must also give the booking lock back, otherwise the next pass of this loop
        // could not be judged on its own.
        EXPECT_FALSE(dm->bookingLock().held());
    }
    // Armed for a fourth write, the fault never fires and the booking succeeds. Together with the
    // count of 3 this proves that the loop above hit every write of the job.
    fehler.arm(4);
    EXPECT_TRUE(buchen());
    EXPECT_FALSE(fehler.fired());
    EXPECT_EQ(fehler.writes(), 3);
    EXPECT_EQ(vx::accounting::records::offeneKassenEintraege(*dm, 2025, 7), 0);
    EXPECT_EQ(vx::accounting::records::offeneKassenEintraege(*dm, 2025, 8), 1);
}

TEST_F(KasseAbbruchTest, AKilledBookingLeavesTheMonthOpenOrBooked) {
    const QStringList vorher = eintraege();
    // The run with argument 0 goes through to the end and supplies the booked state, which the
    // killed runs are compared with.
    ASSERT_TRUE(kinder.run({program.path(), "0", "job"}));
    openClient(1);
    const QStringList nachher = eintraege();
    EXPECT_EQ(vx::accounting::records::offeneKassenEintraege(*dm, 2025, 7), 0);
    EXPECT_EQ(vx::accounting::records::offeneKassenEintraege(*dm, 2025, 8), 1);
    zurueck();
    // An assertion, because every later comparison needs the reset to restore the starting rows
    // exactly.
    ASSERT_EQ(eintraege(), vorher);
    const vx::test::KilledRuns runs{
        [this](int n) {
            return kinder.run({program.path(), QString::number(n), "job"});
        },
        [this] {
            openClient(1);
            return eintraege();
        },
        [this] { zurueck(); }, vorher, nachher};
    EXPECT_GE(vx::test::eachKillLeavesBeforeOrAfter(20, runs, kinder), 3);
}

// Two workstations record 50 entries each at the same time: each month numbers its entries
// without a gap or a double, and every balance continues the one before.
TEST_F(KasseAbbruchTest, TwoWorkstationsRecordingAtOnceKeepTheBookInLine) {
    // The check below starts from balance 0 and number 1, so the seeded rows have to go first.
    vx::test::deleteAllRows(*dm, {dm->TKasse});
    vx::test::ChildProcess a(QStringLiteral(VX_KASSE_PROBE), {program.path(), "0", "record", "50"});
    vx::test::ChildProcess b(QStringLiteral(VX_KASSE_PROBE), {program.path(), "0", "record", "50"});
    EXPECT_TRUE(a.finish().endsWith(QLatin1String("done 0"))) << a.exitCode();
    EXPECT_TRUE(b.finish().endsWith(QLatin1String("done 0"))) << b.exitCode();
    const auto t = vx::test::cursorOn(*dm, *dm->TKasse);
    qint64 saldo = 0;
    int zeilen = 0, lfdNr = 0, monat = 0;
    for (t->first(); !t->eof(); t->next(), ++zeilen) {
        const QDate d = t->fieldByName("Datum").asDate();
        // One number per calendar month across years: December 2025 gives 24312 and January 2026
        // gives 24313, so a change of year also restarts the numbering.
        const int m = d.year() * 12 + d.month();
        lfdNr = m == monat ? lfdNr + 1 : 1;
        monat = m;
        EXPECT_EQ(t->fieldByName("LfdNr").asInteger(), lfdNr) << zeilen;
        // Sums are kept in whole cents. Rounding matters: 0.29 * 100 is slightly below 29 in
        // double, and a plain cast would lose a cent.
        const qint64 betrag = std::llround(t->fieldByName("Betrag").asFloat() * 100);
        saldo += t->fieldByName("BuchungsArt").asInteger() > 0 ? betrag : -betrag;
        EXPECT_EQ(std::llround(t->fieldByName("Saldo").asFloat() * 100), saldo) << zeilen;
    }
    EXPECT_EQ(zeilen, 100);
    // Each process adds 4500 - 250 = 4250 cents, so both together end at 8500, whatever order
    // their entries were mixed in.
    EXPECT_EQ(saldo, 2 * (45 * 100 - 5 * 50));
}

}  // namespace
