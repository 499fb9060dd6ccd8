// A second program for the allocation crash test: allocates payment <z> of client 1 to open item
// <op> as the dialog proposes it, in a process of its own with every question answered yes, and
// dies by SIGKILL at the n-th write to the open-item tables (n > 0) or inside the -n-th commit
// that wrote (n < 0). With "storno" it undoes that allocation instead. Prints "done" when it got
// through.
//   <folder> <n> <op> <z> [storno]
#include "accounting/payments/VerrechnungStornieren.h"
#include "accounting/payments/ZahlungVerbuchen.h"
#include "accounting/records/OPRegeln.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "testsupport/client/ProbeMain.h"

int main(int argc, char** argv) {
    vx::test::ProbeDialogs yes;
    return vx::test::runProbe(argc, argv, 4, 0, yes, [](TDatenModul& dm, const QStringList& args) {
        dm.Mandant.WaehrungIDa = QStringLiteral("EUR");
        vx::accounting::records::OPRegeln regeln(dm);
        regeln.install();
        using vx::accounting::payments::VerrechnungsDaten;
        using vx::accounting::payments::VerrechnungsWerte;
        vx::accounting::payments::ZahlungVerbuchung verbuchung(
            dm, regeln, [](const VerrechnungsDaten& d) -> std::optional<VerrechnungsWerte> {
                return VerrechnungsWerte{d.rechnung.Betrag, d.rechnung.BetragSkonto};
            });
        if (!dm.TOffenePosten->locate(QStringLiteral("ID"), {args[2].toInt()}) ||
            !dm.TZahlungen->locate(QStringLiteral("ID"), {args[3].toInt()}))
            return 7;
        if (!vx::test::killAtWrite(dm, {dm.TOffenePosten, dm.TZahlungen, dm.TZahlungBuchungen},
                                   args[1].toInt()))
            return 4;
        if (args.size() > 4 && args[4] == u"storno")
            return vx::accounting::payments::VerrechnungStornieren(
                       dm, {args[3].toInt(), args[2].toInt()}, 0)
                       ? 0
                       : 9;
        std::optional<vx::accounting::payments::OffeneZahlung> keine;
        double rest = 0;
        return verbuchung.ZahlungVerbuchen(0, keine, rest) ? 0 : 9;
    });
}
