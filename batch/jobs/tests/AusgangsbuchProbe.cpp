// A second program for the crash test of booking the outgoing-invoice journal, on client 1 of
// <folder>:
//   <folder> <n>   books the journal's invoices up to 31.03.2024 through job 43, dying by
//                  SIGKILL at the n-th write to the documents or positions (n > 0) or inside
//                  the -n-th commit (n < 0)
// Prints "done" when it got through.
#include "batch/jobs/AusgangsbuchBuchen.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "documents/DocumentModule.h"
#include "platform/db/Table.h"
#include "testsupport/client/ProbeMain.h"

int main(int argc, char** argv) {
    vx::test::ProbeDialogs quiet;
    return vx::test::runProbe(
        argc, argv, 2, 0, quiet, [](TDatenModul& dm, const QStringList& args) {
            if (!vx::test::killAtWrite(dm, {dm.TBelege, dm.TBelegPositionen}, args[1].toInt()))
                return 4;
            vx::documents::DocumentModule belege(dm);
            vx::batch::ActionRegistry registry;
            if (!vx::batch::registerAusgangsbuchJob(registry, dm, [&belege](int g, int id, int s) {
                    belege.felderPruefung().SetBelegStatus(g, id, s);
                }))
                return 10;
            vx::batch::RunnerHooks hooks;
            hooks.employeeExists = [](int) { return true; };
            vx::batch::BatchRunner runner(registry, hooks);
            vx::db::Table& journal = *dm.TBelegeLink;
            journal.setIndexName(QStringLiteral("BearbeitungIdx"));
            journal.setRange({4, 4}, {4, 5});
            journal.refresh();
            if (!runner.SetAktion(vx::batch::kAktionAusgangsbuchBuchen))
                return 11;
            runner.state().ParamID = 20240331;
            runner.Execute();
            return runner.state().JobOk ? 0 : 9;
        });
}
