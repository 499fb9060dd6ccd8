// A second program for the appointments' crash tests, on client 1 of <folder>:
//   <folder> <n>   moves the appointments of position (2, 7, 5) from address 10 to 20, dying by
//                  SIGKILL at the n-th write to the appointments (n > 0) or inside the -n-th
//                  commit (n < 0)
//   <folder> <n> w copies appointment 1 three times a week apart, killed alike
// Prints "done" when it got through.
#include "calendar/appointments/TDatenModulTermin.h"
#include "calendar/appointments/TerminWiederholung.h"
#include "core/datamodule/TDatenModul.h"
#include "testsupport/client/ProbeMain.h"

int main(int argc, char** argv) {
    vx::test::ProbeDialogs quiet;
    return vx::test::runProbe(
        argc, argv, 2, 0, quiet, [](TDatenModul& dm, const QStringList& args) {
            vx::calendar::TDatenModulTermin modul(dm);
            modul.SetDatabaseNames();
            modul.OpenTables();
            if (!vx::test::killAtWrite(dm, {modul.TTermine.get()}, args[1].toInt()))
                return 4;
            if (args.size() > 2 && args[2] == u"w")
                return vx::calendar::TerminWiederholen(*modul.TTermine, 1, 3, 7, true).angelegt == 3
                           ? 0
                           : 9;
            return modul.ReplaceTerminAdresse(2, 7, 5, 10, 20) ? 0 : 9;
        });
}
