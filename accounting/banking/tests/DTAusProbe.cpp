// A second program for the crash test of a bank run: renews the debit run of 20.01.2024 of
// client 1 with its discount given back, in a process of its own, with every question answered
// yes, and dies by SIGKILL at the n-th write to the open-item tables (n > 0) or inside the -n-th
// commit that wrote (n < 0). Prints "done" when it got through.
//   <folder> <n>
#include "accounting/banking/ExportDTAus.h"
#include "core/datamodule/TDatenModul.h"
#include "testsupport/client/ProbeMain.h"

int main(int argc, char** argv) {
    vx::test::ProbeDialogs yes;
    return vx::test::runProbe(argc, argv, 2, 0, yes, [](TDatenModul& dm, const QStringList& args) {
        dm.Mandant.MultiBank = false;
        if (!vx::test::killAtWrite(dm, {dm.TOffenePosten, dm.TZahlungen, dm.TZahlungBuchungen},
                                   args[1].toInt()))
            return 4;
        vx::accounting::banking::DTAusAuftrag a;
        a.Erneuern = a.Umkehrbuchung = a.SkontoRetournieren = true;
        a.firmenBank.Blz = QStringLiteral("37040044");
        a.firmenBank.KontoNr = QStringLiteral("532013000");
        a.firmenBank.Empfaenger = QStringLiteral("Muster GmbH");
        a.laufDatum = QDate(2024, 1, 20);
        return vx::accounting::banking::DTAusLauf(dm, a).JobAktiv ? 0 : 9;
    });
}
