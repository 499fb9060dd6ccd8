#pragma once

#include "testsupport/ChildProcess.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::test {

// A cursor of its own on the table `like` shows.
std::unique_ptr<db::Table> cursorOn(TDatenModul& dm, const db::Table& like);

// Deletes every row of the tables, each through a cursor of its own.
void deleteAllRows(TDatenModul& dm, std::initializer_list<const db::Table*> tables);
// The same for the table `name` in the folder of `like`, one the data module keeps no cursor for.
void deleteAllRows(TDatenModul& dm, const db::Table& like, const QString& name);

// Every row of the tables, one line each: the table's name and the given fields' values.
QStringList tableRows(TDatenModul& dm,
                      std::initializer_list<std::pair<const db::Table*, QStringList>> tables);

// Runs a crash probe (a child program that dies at a chosen write) as often as the test asks.
class ProbeRuns {
public:
    explicit ProbeRuns(QString probe) : probe_(std::move(probe)) {}

    // One run with `args` (the killed write second); true when it got through ("done"), false
    // when it was killed. Any other end fails the test.
    bool run(const QStringList& args);
    // What the last run printed.
    const QString& output() const { return output_; }

private:
    QString probe_;
    ChildProcesses children_;
    QString output_;
};

// Calls `kill(n, through)` at each write n = 1, 2, ... and then inside each commit
// n = -1, -2, ..., in each direction until a run gets through (`through` set); stops at a fatal
// failure or when n reaches `limit` (a fatal failure). The number of runs that did not get through.
int eachWriteKilled(int limit, const std::function<void(int n, bool& through)>& kill);

// The runs of the usual crash test: `run(n)` is one run killed at n (true when it got through),
// `state()` the rows after the next start, `reset()` takes them back to `before`.
struct KilledRuns {
    std::function<bool(int n)> run;
    std::function<QStringList()> state;
    std::function<void()> reset;
    QStringList before, after;
};
// eachWriteKilled where the run that gets through leaves `after` and each killed one `before`
// or `after`, never in between; a changed state is reset before the next run.
int eachKillLeavesBeforeOrAfter(int limit, const KilledRuns& runs, const ProbeRuns& probe);

}  // namespace vx::test
