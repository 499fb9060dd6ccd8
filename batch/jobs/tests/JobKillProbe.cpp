// A second program for the crash tests of the booking jobs, on client 1 of <folder>:
//   <folder> <n> 43   books the journal's invoices up to 31.03.2024 through job 43, dying by
//                     SIGKILL at the n-th write to the documents or positions (n > 0) or inside
//                     the -n-th commit (n < 0)
//   <folder> <n> 52   posts the birthdays anew through job 52, emptying the list without a
//                     question, dying likewise at a write to the birthday list
// Prints "done" when it got through.
#include "batch/jobs/AusgangsbuchBuchen.h"
#include "batch/jobs/BirthdayJobs.h"
#include "calendar/birthdays/TDatenModulGeburtstag.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "documents/DocumentModule.h"
#include "platform/db/Table.h"
#include "testsupport/client/ProbeMain.h"

namespace {

int ausgangsbuch(TDatenModul& dm, int killAt) {
    if (!vx::test::killAtWrite(dm, {dm.TBelege, dm.TBelegPositionen}, killAt))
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
}

int geburtstage(TDatenModul& dm, int killAt) {
    vx::calendar::birthdays::TDatenModulGeburtstag liste(dm);
    if (!vx::test::killAtWrite(dm, {&liste.TGeburtstage}, killAt))
        return 4;
    vx::batch::ActionRegistry registry;
    if (!vx::batch::registerBirthdayJobs(registry, dm, {[] { return true; }}))
        return 10;
    vx::batch::RunnerHooks hooks;
    hooks.employeeExists = [](int) { return true; };
    vx::batch::BatchRunner runner(registry, hooks);
    if (!runner.SetAktion(vx::batch::kAktionGeburtstageIntensiv))
        return 11;
    runner.Execute();
    return runner.state().JobOk ? 0 : 9;
}

}  // namespace

int main(int argc, char** argv) {
    vx::test::ProbeDialogs quiet;
    return vx::test::runProbe(
        argc, argv, 3, 0, quiet, [](TDatenModul& dm, const QStringList& args) {
            const int killAt = args[1].toInt();
            return args[2] == u"52" ? geburtstage(dm, killAt) : ausgangsbuch(dm, killAt);
        });
}
