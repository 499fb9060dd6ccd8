// A second program for the crash test of the debit run: runs the debit view's run of client 1
// (direct debits, every question answered yes) in a process of its own and dies by SIGKILL at
// the n-th write to the open-item tables (n > 0) or inside the -n-th commit that wrote (n < 0).
// Prints "done" when it got through. With a date it cancels the booked run of that day instead,
// with "guthaben" it transfers the credits marked.
//   <folder> <n> [yyyy-mm-dd | guthaben]
#include "accounting/banking/BankJobs.h"
#include "accounting/openitems/EinzugStart.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "testsupport/client/ProbeMain.h"

int main(int argc, char** argv) {
    vx::test::ProbeDialogs yes;
    return vx::test::runProbe(argc, argv, 2, 0, yes, [](TDatenModul& dm, const QStringList& args) {
        dm.Mandant.MultiBank = false;
        dm.Mandant.FibuFormat = 0;
        if (!vx::test::killAtWrite(dm, {dm.TOffenePosten, dm.TZahlungen, dm.TZahlungBuchungen},
                                   args[1].toInt()))
            return 4;
        vx::batch::ActionRegistry registry;
        vx::batch::RunnerHooks hooks{[](int) { return true; }, {}, {}};
        vx::batch::BatchRunner runner(registry, hooks);
        vx::accounting::banking::BankJobs jobs(dm);
        if (!jobs.registrieren(registry))
            return 5;
        // Client 1's direct debits of receivables from the given day, its first bank.
        const auto start = [&](vx::accounting::openitems::Laufdatum tag) {
            using vx::accounting::records::OPArt;
            return vx::accounting::openitems::EinzugStart{
                dm, runner, jobs, OPArt::Forderung, QLatin1Char('B'), tag, 0, {}};
        };
        if (args.size() > 2 && args[2] == QLatin1String("guthaben")) {
            dm.Mandant.MultiBank = true;
            return vx::accounting::openitems::GuthabenDTAusClick(
                       start(vx::accounting::openitems::Laufdatum::heute()))
                       ? 0
                       : 9;
        }
        if (args.size() > 2) {
            const QDate tag = QDate::fromString(args[2], Qt::ISODate);
            return vx::accounting::openitems::BankeinzugStornieren(
                       start(vx::accounting::openitems::Laufdatum::aus(tag))) >= 0
                       ? 0
                       : 9;
        }
        const vx::accounting::openitems::EinzugErgebnis r =
            vx::accounting::openitems::ButtonDTAusClick(
                start(vx::accounting::openitems::Laufdatum::heute()));
        return r.gebucht ? 0 : 9;
    });
}
