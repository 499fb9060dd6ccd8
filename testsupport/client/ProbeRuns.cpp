/*
 * Drives crash probes from the test's side and reads the rows they leave. One run starts the child
 * and judges it by its last line; the loops raise the write or commit number until a run gets
 * through, and the last function also compares the rows with the two states allowed. The row
 * helpers work on cursors of their own, so those of the data module stay where they are.
 */
#include "testsupport/client/ProbeRuns.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <gtest/gtest.h>
#include <cstdlib>

namespace vx::test {

std::unique_ptr<db::Table> cursorOn(TDatenModul& dm, const db::Table& like) {
    auto t = std::make_unique<db::Table>(*dm.database());
    t->setFolder(like.folder());
    t->setTableName(like.tableName());
    t->open();
    return t;
}

void deleteAllRows(TDatenModul& dm, std::initializer_list<const db::Table*> tables) {
    for (const db::Table* like : tables) {
        const auto t = cursorOn(dm, *like);
        // There is no next() here: the loop relies on deleteRecord leaving the cursor on the
        // following row, and a step as well would skip rows.
        for (t->first(); !t->eof();)
            t->deleteRecord();
    }
}

void deleteAllRows(TDatenModul& dm, const db::Table& like, const QString& name) {
    db::Table t(*dm.database());
    t.setFolder(like.folder());
    t.setTableName(name);
    t.open();
    for (t.first(); !t.eof();)
        t.deleteRecord();
}

QStringList tableRows(TDatenModul& dm,
                      std::initializer_list<std::pair<const db::Table*, QStringList>> tables) {
    QStringList out;
    for (const auto& [like, fields] : tables) {
        const auto t = cursorOn(dm, *like);
        for (t->first(); !t->eof(); t->next()) {
            QString line = like->tableName();
            for (const QString& f : fields)
                line += QLatin1Char(' ') + t->fieldByName(f).asString();
            out << line;
        }
    }
    return out;
}

bool ProbeRuns::run(const QStringList& args) {
    ChildProcess& child = children_.start(probe_, args);
    output_ = child.finish();
    // Only the text after the last line break counts, so the output must not end with one here.
    if (output_.section(QLatin1Char('\n'), -1).startsWith(QLatin1String("done")))
        return true;
    // Death by signal shows as CrashExit. A normal exit without "done", say with code 5, fails the
    // test but still returns false like a killed run.
    EXPECT_EQ(child.process().exitStatus(), QProcess::CrashExit)
        << qPrintable(args.value(1)) << ": exit " << child.exitCode() << " " << qPrintable(output_);
    return false;
}

int eachWriteKilled(int limit, const std::function<void(int n, bool& through)>& kill) {
    int kills = 0;
    // Positive: killed at that write; negative: inside that commit.
    for (const int direction : {1, -1}) {
        // The direction is both start and step. If the run at write 4 gets through, writes 1 to 3
        // count as kills and the commits begin at -1.
        for (int n = direction;; n += direction) {
            if (std::abs(n) >= limit) {
                // Fatal, as an assertion in the test's own loop would be.
                [n] { FAIL() << "still killed at " << n; }();
                return kills;
            }
            bool through = false;
            kill(n, through);
            // Checked before `through`, since a fatal assertion inside the callback leaves only
            // the callback and the loop would go on.
            if (::testing::Test::HasFatalFailure())
                return kills;
            if (through)
                break;
            ++kills;
        }
    }
    return kills;
}

int eachKillLeavesBeforeOrAfter(int limit, const KilledRuns& runs, const ProbeRuns& probe) {
    return eachWriteKilled(limit, [&](int n, bool& through) {
        through = runs.run(n);
        const QStringList now = runs.state();
        if (through) {
            EXPECT_EQ(now.join('\n'), runs.after.join('\n')) << n << qPrintable(probe.output());
            // The commit runs that follow the writes must start from `before` again.
            runs.reset();
            return;
        }
        // A failure here leaves only the lambda; eachWriteKilled then stops, and the unexpected
        // state is not reset.
        ASSERT_TRUE(now == runs.before || now == runs.after)
            << "killed at " << n << ":\n"
            << qPrintable(now.join('\n')) << qPrintable(probe.output());
        if (now != runs.before)
            runs.reset();
    });
}

}  // namespace vx::test
