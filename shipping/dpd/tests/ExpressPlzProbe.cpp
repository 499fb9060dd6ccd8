// A second program for the exclusions' crash test: reads the Express 8:30 exclusions again from
// the DPD folder of client 1's program folder, in a process of its own, and dies by SIGKILL at the
// n-th write to the exclusions (n > 0) or inside the -n-th commit that wrote (n < 0). Prints
// "done" when it got through.
//   <folder> <n>
#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "shipping/dpd/DpdExpressPlz.h"
#include "shipping/dpd/TDatenModulDPD.h"
#include "testsupport/client/ProbeMain.h"

int main(int argc, char** argv) {
    vx::test::ProbeDialogs yes;
    return vx::test::runProbe(argc, argv, 2, 0, yes, [](TDatenModul& dm, const QStringList& args) {
        vx::core::OptionalModules modules(dm);
        vx::shipping::dpd::TDatenModulDPD* dpd = vx::shipping::dpd::CheckDMDPD(modules);
        if (!dpd)
            return 5;
        if (!vx::test::killAtWrite(dm, {&dpd->TDPDExpressPlz}, args[1].toInt()))
            return 4;
        return vx::shipping::dpd::ReimportExpressPlz(*dpd) ? 0 : 9;
    });
}
