// A second program for the task crash tests, in a process of its own on client 1 of the test's
// folder: it saves a new task linked to process 5, whose deadline a stand-in for the processes
// module books as a row of its own. It dies by SIGKILL at the n-th write to the tasks or that
// row's table (n > 0) or inside the -n-th commit that wrote (n < 0). Prints "done" when it got
// through.
//   <folder> <n>
//   <folder> nachfassen   saves the follow-up task of offer 1/1023, printing "abgelehnt" when
//                         the save was refused because the offer has one
#include "calendar/tasks/TaskRules.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ProbeMain.h"

#include <cstdio>

int main(int argc, char** argv) {
    vx::test::ProbeDialogs yes;
    return vx::test::runProbe(argc, argv, 2, 0, yes, [](TDatenModul& dm, const QStringList& args) {
        vx::calendar::tasks::TaskRules rules(dm);
        rules.install();
        rules.hooks().processDeadline = [&dm](int id) {
            vx::db::Table& booked = *dm.TAufgabenBezug;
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
        if (args.value(1) == u"nachfassen") {
            vx::db::Table& t = *dm.TAufgaben;
            t.append();
            for (const auto& [name, value] : {std::pair{"Art", QVariant(4)},
                                              {"Status", 10},
                                              {"MandantID", dm.Mandant.ID},
                                              {"LinkTable", 30},
                                              {"LinkID", 1023},
                                              {"LinkIDa", QStringLiteral("X")},
                                              {"LinkGruppeID", 1},
                                              {"LinkBarcode", -1}})
                t.fieldByName(QString::fromLatin1(name)).setValue(value);
            try {
                t.post();
            } catch (const vx::db::Aborted&) {
                t.cancel();
                std::printf("abgelehnt\n");
                std::fflush(stdout);
            }
            return 0;
        }
        if (!vx::test::killAtWrite(dm, {dm.TAufgaben, dm.TAufgabenBezug}, args[1].toInt()))
            return 4;
        vx::db::Table& t = *dm.TAufgaben;
        t.append();
        t.fieldByName("MandantID").setValue(dm.Mandant.ID);
        t.fieldByName("LinkTable").setValue(100);
        t.fieldByName("LinkID").setValue(5);
        t.fieldByName("Status").setValue(10);
        t.post();
        return 0;
    });
}
