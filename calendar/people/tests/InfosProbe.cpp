// A second workstation for the infos' concurrency test, on client 1 of <folder> with employee 1:
//   <folder> 0   opens the received infos and prints "geaendert <count>", the infos whose
//                state it changed
// Prints "done" when it got through.
#include "calendar/appointments/TDatenModulTermin.h"
#include "calendar/people/KontaktInfos.h"
#include "core/datamodule/TDatenModul.h"
#include "testsupport/client/ProbeMain.h"

#include <cstdio>

int main(int argc, char** argv) {
    vx::test::ProbeDialogs quiet;
    return vx::test::runProbe(argc, argv, 2, 0, quiet, [](TDatenModul& dm, const QStringList&) {
        vx::calendar::TDatenModulTermin modul(dm);
        modul.SetDatabaseNames();
        modul.OpenTables();
        vx::calendar::KontaktInfos infos(modul);
        infos.open();
        const int n = infos.ShowInfoView(vx::calendar::KontaktInfos::Ansicht::Erhalten);
        std::printf("geaendert %d\n", n);
        std::fflush(stdout);
        return 0;
    });
}
