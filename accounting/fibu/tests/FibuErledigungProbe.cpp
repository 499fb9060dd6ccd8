// A second program for the crash test of the accounting-year job: in a process of its own on
// client 1 of the test's folder it hands the documents and payables up to 2023 to accounting
// and dies by SIGKILL at the n-th write to the documents, their positions or the open items
// (n > 0) or inside the -n-th commit that wrote (n < 0). Prints "done" when it got through.
//   <folder> <n>
#include "accounting/fibu/FibuErledigung.h"
#include "accounting/fibu/tests/FibuProbeJobs.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "testsupport/client/ProbeMain.h"

int main(int argc, char** argv) {
    vx::test::ProbeDialogs yes;
    return vx::test::runProbe(argc, argv, 2, 0, yes, [](TDatenModul& dm, const QStringList& args) {
        vx::test::FibuProbeJobs jobs(dm);
        vx::batch::BatchRunner& runner = *jobs.runner;
        if (!vx::accounting::fibu::registerFibuJobs(jobs.registry, dm, jobs.belegStatus()))
            return 5;
        if (!vx::test::killAtWrite(dm, {dm.TBelege, dm.TBelegPositionen, dm.TOffenePosten},
                                   args[1].toInt()))
            return 4;
        if (!runner.SetAktion(vx::accounting::fibu::kAktionFibuErledigtBisJahr))
            return 6;
        runner.state().JobYear = 2023;
        runner.state().JobVariante = 0;
        runner.Execute();
        return runner.state().JobOk ? 0 : 8;
    });
}
