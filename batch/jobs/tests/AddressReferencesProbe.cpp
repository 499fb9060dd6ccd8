// A second program for the crash test of moving an address's references, on client 1 of
// <folder>:
//   <folder> <n>   moves every reference of address 17 to address 42 through job 14, dying by
//                  SIGKILL at the n-th write to the turnover, documents or positions (n > 0) or
//                  inside the -n-th commit (n < 0)
// Prints "done" when it got through.
#include "batch/jobs/AddressReferences.h"
#include "batch/jobs/CoreJobs.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "platform/db/Table.h"
#include "testsupport/client/ProbeMain.h"

int main(int argc, char** argv) {
    vx::test::ProbeDialogs quiet;
    return vx::test::runProbe(
        argc, argv, 2, 0, quiet, [](TDatenModul& dm, const QStringList& args) {
            if (!vx::test::killAtWrite(dm, {dm.TUmsatz, dm.TBelege, dm.TBelegPositionen},
                                       args[1].toInt()))
                return 4;
            vx::batch::ActionRegistry registry;
            if (!vx::batch::registerAddressReferenceJob(registry))
                return 10;
            vx::batch::RunnerHooks hooks;
            vx::batch::installRunnerHooks(dm, hooks);
            vx::batch::BatchRunner runner(registry, hooks);
            dm.TAdressen->refresh();
            if (!dm.TAdressen->locate(QStringLiteral("ID"), {17}) ||
                !runner.SetAktion(vx::batch::kAktionVerweiseUmtragen))
                return 11;
            runner.state().ParamID = 42;
            runner.Execute();
            return runner.state().JobOk ? 0 : 9;
        });
}
