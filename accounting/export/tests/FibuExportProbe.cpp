// A second program for the crash test of the accounting export: in a process of its own on
// client 1 of the test's folder it exports the documents of 2025 on 31.01.2025 and dies by
// SIGKILL at the n-th write to the documents or their positions (n > 0) or inside the -n-th
// commit that wrote (n < 0). Prints "done" when it got through.
//   <folder> <n>
#include "accounting/export/FibuJobs.h"
#include "accounting/records/OPRegeln.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/tools/Clock.h"
#include "documents/DocumentModule.h"
#include "platform/db/Table.h"
#include "testsupport/client/ProbeMain.h"

int main(int argc, char** argv) {
    vx::test::ProbeDialogs yes;
    return vx::test::runProbe(argc, argv, 2, 0, yes, [](TDatenModul& dm, const QStringList& args) {
        namespace x = vx::accounting::exports;
        const vx::core::FixedClock uhr(QDate(2025, 1, 31));
        vx::accounting::records::OPRegeln regeln(dm);
        regeln.install();
        vx::documents::DocumentModule belege(dm);
        vx::batch::ActionRegistry registry;
        vx::batch::RunnerHooks hooks;
        hooks.employeeExists = [](int) { return true; };
        vx::batch::BatchRunner runner(registry, hooks);
        x::FibuJobDienste d;
        d.belegStatus = [&belege](int g, int id, int s) {
            belege.felderPruefung().SetBelegStatus(g, id, s);
        };
        if (!x::registerFibuExportJobs(registry, dm, d))
            return 5;
        if (!vx::test::killAtWrite(dm, {dm.TBelege, dm.TBelegPositionen}, args[1].toInt()))
            return 4;
        if (!runner.SetAktion(x::kAktionFibuExportBelege))
            return 6;
        runner.state().JobYear = 2025;
        runner.state().JobVariante = 0;
        runner.Execute();
        return runner.state().JobOk ? 0 : 8;
    });
}
