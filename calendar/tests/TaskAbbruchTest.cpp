// A task's first save with its numbering and the linked process's deadline is one transaction:
// a write that fails, or a second process killed at any write or inside its commit, leaves the
// task table and the process as before or as after, never in between.
#include "calendar/tasks/TaskRules.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"
#include "testsupport/client/WriteFailure.h"

#include <gtest/gtest.h>

using namespace vx::calendar::tasks;
using vx::db::Table;

namespace {

class TaskAbbruchTest : public vx::test::ClientFixture {
protected:
    TaskAbbruchTest() : rules(*dm) {
        rules.install();
        // A stand-in for the processes module: it books the deadline as a row of its own.
        rules.hooks().processDeadline = [this](int id) {
            Table& booked = *dm->TAufgabenBezug;
            booked.append();
            booked.fieldByName("AufgabeID").setValue(id);
            booked.fieldByName("VorAufgabeID").setValue(0);
            try {
                booked.post();
            } catch (...) {
                booked.cancel();
                throw;
            }
            return true;
        };
    }
    QStringList state() {
        return vx::test::tableRows(
            *dm, {{dm->TAufgaben, {"LinkID", "Status", "StatusGruppe", "DeadlineIndex"}},
                  {dm->TAufgabenBezug, {"AufgabeID"}}});
    }
    // Every task numbered by its ID.
    bool numbered() {
        const auto t = vx::test::cursorOn(*dm, *dm->TAufgaben);
        for (t->first(); !t->eof(); t->next())
            for (const char* f : {"Position", "AnzeigePos", "GruppePos"})
                if (t->fieldByName(f).asInteger() != t->fieldByName("ID").asInteger())
                    return false;
        return true;
    }
    void save() {
        Table& t = *dm->TAufgaben;
        t.append();
        t.fieldByName("MandantID").setValue(dm->Mandant.ID);
        t.fieldByName("LinkTable").setValue(100);
        t.fieldByName("LinkID").setValue(5);
        t.fieldByName("Status").setValue(10);
        t.post();
    }
    void reset() {
        vx::test::deleteAllRows(*dm, {dm->TAufgaben, dm->TAufgabenBezug});
        dm->TAufgaben->refresh();
    }

    TaskRules rules;
};

TEST_F(TaskAbbruchTest, AFailedWriteLeavesNothingOfTheSave) {
    const QStringList before = state();
    struct Case {
        const Table* table;
        const char* op;
    };
    const Case cases[] = {
        {dm->TAufgaben, "INSERT"}, {dm->TAufgaben, "UPDATE"}, {dm->TAufgabenBezug, "INSERT"}};
    for (const Case& c : cases) {
        vx::test::failWrites(*dm, *c.table, c.op, true);
        EXPECT_THROW(save(), vx::db::DbError) << c.op;
        vx::test::failWrites(*dm, *c.table, c.op, false);
        if (dm->TAufgaben->state() != vx::db::State::Browse)
            dm->TAufgaben->cancel();
        EXPECT_EQ(state(), before) << c.op << " " << c.table->tableName().toStdString();
    }
    save();
    EXPECT_EQ(state().size(), 2);
    EXPECT_TRUE(numbered());
}

TEST_F(TaskAbbruchTest, AKilledSaveLeavesTheTaskAndItsProcessBeforeOrAfter) {
    vx::test::ProbeRuns probe{QStringLiteral(VX_TASK_PROBE)};
    const QStringList before = state();
    ASSERT_TRUE(probe.run({program.path(), QStringLiteral("0")})) << qPrintable(probe.output());
    openClient(1);
    const QStringList after = state();
    ASSERT_EQ(after.size(), 2);
    ASSERT_TRUE(numbered());
    reset();
    ASSERT_EQ(state(), before);
    const vx::test::KilledRuns runs{[&](int n) {
                                        return probe.run({program.path(), QString::number(n)});
                                    },
                                    [this] {
                                        openClient(1);
                                        EXPECT_TRUE(numbered());
                                        return state();
                                    },
                                    [this] { reset(); }, before, after};
    // The insert, the numbering and the process's row, then the commit.
    EXPECT_GE(vx::test::eachKillLeavesBeforeOrAfter(20, runs, probe), 3);
}

// Two workstations saving the follow-up task of one offer at once: the check inside the save's
// transaction lets one through and refuses the other.
TEST_F(TaskAbbruchTest, TwoWorkstationsSavingAnOffersFollowUpMakeOneTask) {
    vx::test::ChildProcess a(QStringLiteral(VX_TASK_PROBE), {program.path(), "nachfassen"});
    vx::test::ChildProcess b(QStringLiteral(VX_TASK_PROBE), {program.path(), "nachfassen"});
    int abgelehnt = 0;
    for (vx::test::ChildProcess* c : {&a, &b}) {
        const QString out = c->finish();
        EXPECT_TRUE(out.contains(QStringLiteral("done"))) << out.toStdString();
        abgelehnt += out.contains(QStringLiteral("abgelehnt")) ? 1 : 0;
    }
    EXPECT_EQ(abgelehnt, 1);
    EXPECT_EQ(rowsOf(*dm->TAufgaben, "Art", 4), 1);
}

}  // namespace
