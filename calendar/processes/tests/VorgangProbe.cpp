// A second program for the process tests, on client 1 of <folder> with employee 1:
//   <folder> insert <n> <type>   inserts one process of <type>, killed at the n-th write to the
//                                processes or their types (n > 0) or inside the -n-th commit
//                                (n < 0); 0: never
//   <folder> many <count> <type> inserts <count> processes, printing each one's number
//   <folder> hold 0 <type>       holds the type's row in edit, prints "held" and waits for its
//                                input to close
//   <folder> check <n> <type>    runs the deadline check, killed at the n-th write to the
//                                processes, their types or the tasks, or inside a commit
// Prints "done" when it got through.
#include "calendar/processes/TDatenModulVorgang.h"
#include "calendar/processes/VorgangJobs.h"
#include "calendar/tasks/TaskRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ProbeMain.h"

#include <QThread>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

using vx::calendar::processes::TDatenModulVorgang;

void say(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

void insert(TDatenModulVorgang& m) {
    vx::db::Table& v = m.TVorgaenge;
    v.append();
    v.fieldByName("Beschreibung").setValue(QStringLiteral("Probe"));
    v.post();
}

}  // namespace

int main(int argc, char** argv) {
    vx::test::ProbeDialogs yes;
    return vx::test::runProbe(argc, argv, 4, 0, yes, [](TDatenModul& dm, const QStringList& args) {
        vx::calendar::tasks::TaskRules rules(dm);
        rules.install();
        vx::core::OptionalModules modules(dm);
        TDatenModulVorgang* m = vx::calendar::processes::CheckDMVorgang(modules, &rules);
        if (!m)
            return 5;
        m->setLockPause([] { QThread::msleep(5); });
        const QString& mode = args[1];
        const int n = args[2].toInt();
        if (!m->TVorgangTypen.findKey({args[3]}))
            return 6;
        if (mode == QLatin1String("hold")) {
            m->TVorgangTypen.edit();
            say(QStringLiteral("held"));
            std::string line;
            while (std::getline(std::cin, line)) {
            }
            m->TVorgangTypen.cancel();
            return 0;
        }
        if (mode == QLatin1String("many")) {
            for (int i = 0; i < n; ++i) {
                insert(*m);
                say(m->TVorgaenge.fieldByName("Nummer").asString());
            }
            return 0;
        }
        if (!vx::test::killAtWrite(dm, {&m->TVorgaenge, &m->TVorgangTypen, dm.TAufgaben}, n))
            return 4;
        if (mode == QLatin1String("check")) {
            vx::batch::BatchRunner runner;
            vx::calendar::processes::VorgangFristenCheck(
                runner, [m] { return m; }, &rules);
            return runner.state().JobOk ? 0 : 7;
        }
        insert(*m);
        return 0;
    });
}
