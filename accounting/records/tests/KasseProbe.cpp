// A second program for the cash book's crash and concurrency tests, on client 1 of <folder>:
//   <folder> <n> job         books July 2025 through job 148, dying by SIGKILL at the n-th
//                            write to the cash table (n > 0) or inside the -n-th commit (n < 0)
//   <folder> 0 record <k>    records k entries of 1.00 in, and of 0.50 out after each tenth,
//                            trying again while the other workstation holds the lock
// Prints "done" when it got through.
#include "accounting/records/KasseBuchen.h"
#include "accounting/records/KasseJob.h"
#include "batch/jobs/CoreJobs.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "testsupport/client/ProbeMain.h"

#include <QThread>

namespace {

using vx::accounting::records::KassenEintrag;

int job(TDatenModul& dm) {
    vx::batch::ActionRegistry registry;
    if (!vx::accounting::records::registerKasseJob(registry, dm))
        return 10;
    vx::batch::RunnerHooks hooks;
    vx::batch::installRunnerHooks(dm, hooks);
    vx::batch::BatchRunner runner(registry, hooks);
    if (!runner.SetAktion(vx::accounting::records::kAktionKasseBuchen))
        return 11;
    runner.state().JobYear = 2025;
    runner.state().ParamID = 7;
    runner.Execute();
    return runner.state().JobOk ? 0 : 9;
}

int aufnehmen(TDatenModul& dm, int anzahl) {
    if (TDatenModulIni* ini = DatenModulIni())
        ini->System.KasseDatum = vx::core::Clock::today();
    for (int i = 1; i <= anzahl;) {
        const bool aus = i % 10 == 0;
        const KassenEintrag e{aus ? -1 : 1, QStringLiteral("Probe"), aus ? 0.5 : 1.0, 0, QDate()};
        if (vx::accounting::records::KasseBuchen(dm, e, [] { return 1; }))
            ++i;
        else
            QThread::msleep(2);  // the other one holds the lock: try again
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    vx::test::ProbeDialogs quiet;
    return vx::test::runProbe(argc, argv, 3, 0, quiet,
                              [](TDatenModul& dm, const QStringList& args) {
                                  dm.Mandant.WaehrungIDa = QStringLiteral("EUR");
                                  if (args[2] == u"record")
                                      return aufnehmen(dm, args.value(3).toInt());
                                  if (!vx::test::killAtWrite(dm, {dm.TKasse}, args[1].toInt()))
                                      return 4;
                                  return job(dm);
                              });
}
