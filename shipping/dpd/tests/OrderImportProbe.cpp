// A second program for the order import's crash test: imports an order file for the first DPD
// sender of client 1's program folder, in a process of its own, and dies by SIGKILL at the n-th
// write to any table (n > 0) or inside the -n-th commit (n < 0). Prints "done" when it got
// through.
//   <folder> <n> <order file>
#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "platform/db/Table.h"
#include "shipping/dpd/DpdOrderImport.h"
#include "shipping/dpd/TDatenModulDPD.h"
#include "testsupport/client/ProbeKill.h"
#include "testsupport/client/ProbeMain.h"

int main(int argc, char** argv) {
    vx::test::ProbeDialogs yes;
    return vx::test::runProbe(argc, argv, 3, 0, yes, [](TDatenModul& dm, const QStringList& args) {
        vx::core::OptionalModules modules(dm);
        vx::shipping::dpd::TDatenModulDPD* dpd = vx::shipping::dpd::CheckDMDPD(modules);
        if (!dpd)
            return 5;
        dpd->pause = [] {};
        dpd->TDPDMandanten.first();
        vx::core::BenutzerRechte().DarfBenutzerBearbeiten = true;
        vx::test::killAtAnyWrite(*dm.database(), args[1].toInt());
        const vx::shipping::dpd::OrderDefaults d{7, {}, {}, "Auftrag", {}, "101", 1.5, true};
        return vx::shipping::dpd::ImportOrderFile(*dpd, d, args[2]) ? 0 : 9;
    });
}
