// A second program for the crash test of the accounting exports: in a process of its own on
// client 1 of the test's folder it exports on 31.01.2025 the documents of 2025 (job 44, the
// default) or the payments up to that day (job 124) and dies by SIGKILL at the n-th write to
// the documents, their positions, the payments or their settlements (n > 0) or inside the -n-th
// commit that wrote (n < 0). Prints "done" when it got through.
//   <folder> <n> [<job>]
#include "accounting/fibu/FibuJobs.h"
#include "accounting/fibu/tests/FibuProbeJobs.h"
#include "core/datamodule/ClientRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ProbeMain.h"

int main(int argc, char** argv) {
    vx::test::ProbeDialogs yes;
    return vx::test::runProbe(argc, argv, 2, 0, yes, [](TDatenModul& dm, const QStringList& args) {
        namespace x = vx::accounting::exports;
        const vx::core::FixedClock uhr(QDate(2025, 1, 31));
        // The probe opens the client's tables without the settings load of a login; the
        // payment lines need the client's currency from it.
        if (!vx::core::SetLastMandant(dm, false))
            return 7;
        dm.Mandant.WaehrungIDa =
            dm.TMandanten->fieldByName(QStringLiteral("WaehrungIDa")).asString();
        vx::test::FibuProbeJobs jobs(dm);
        vx::batch::BatchRunner& runner = *jobs.runner;
        x::FibuJobDienste d;
        d.belegStatus = jobs.belegStatus();
        if (!x::registerFibuExportJobs(jobs.registry, dm, d))
            return 5;
        if (!vx::test::killAtWrite(
                dm, {dm.TBelege, dm.TBelegPositionen, dm.TZahlungen, dm.TZahlungBuchungen},
                args[1].toInt()))
            return 4;
        const int job = args.size() > 2 ? args[2].toInt() : x::kAktionFibuExportBelege;
        if (!runner.SetAktion(job))
            return 6;
        runner.state().JobYear = 2025;
        runner.state().ParamID = 20250131;
        runner.state().JobVariante = 0;
        runner.Execute();
        return runner.state().JobOk ? 0 : 8;
    });
}
