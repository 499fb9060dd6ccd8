// A second program for the cancellation crash test: cancels payment 500 of client 1 with the
// fees 5.00 and the debit withdrawn, in a process of its own, and dies by SIGKILL at the n-th
// write to the open-item tables (n > 0) or inside the -n-th commit that wrote (n < 0). Prints
// "done" when it got through.
//   <folder> <n>
#include "accounting/records/OPRegeln.h"
#include "accounting/records/ZahlungStornieren.h"
#include "core/datamodule/TDatenModul.h"
#include "testsupport/client/ProbeMain.h"

int main(int argc, char** argv) {
    vx::test::ProbeDialogs yes;
    return vx::test::runProbe(argc, argv, 2, 0, yes, [](TDatenModul& dm, const QStringList& args) {
        dm.Mandant.WaehrungIDa = QStringLiteral("EUR");
        vx::accounting::records::OPRegeln regeln(dm);
        regeln.install();
        if (!vx::test::killAtWrite(dm, {dm.TOffenePosten, dm.TZahlungen, dm.TZahlungBuchungen},
                                   args[1].toInt()))
            return 4;
        vx::accounting::records::ZahlungStorno storno;
        storno.ClearBankeinzug = true;
        storno.Gebuehren = 5.0;
        return vx::accounting::records::ZahlungStornieren(dm, 500, storno) ? 0 : 9;
    });
}
