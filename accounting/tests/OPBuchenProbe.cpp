// A second program for the booking crash tests: books invoice 4/<id> of client 1 into open
// items in a process of its own, with every question answered yes, and dies by SIGKILL at the
// n-th write to the open-item tables or the documents (n > 0) or inside the -n-th commit that
// wrote (n < 0). Prints "done" when it got through.
//   <folder> <n> <id>
#include "accounting/tests/ProbeBuchung.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "testsupport/client/ProbeMain.h"

int main(int argc, char** argv) {
    vx::test::ProbeDialogs yes;
    return vx::test::runProbe(argc, argv, 3, 0, yes, [](TDatenModul& dm, const QStringList& args) {
        dm.Mandant.WaehrungIDa = QStringLiteral("EUR");
        vx::test::ProbeBuchung buchung(dm);
        buchung.fibu.setZiffer([] { return 2; });
        vx::db::Table& b = *dm.TBelege;
        b.setIndexName(QString());
        if (!b.locate(QStringLiteral("GruppeID;ID"), {4, args[2].toInt()}))
            return 7;
        if (!vx::test::killAtWrite(
                dm, {dm.TOffenePosten, dm.TZahlungen, dm.TZahlungBuchungen, dm.TBelege},
                args[1].toInt()))
            return 4;
        vx::documents::BelegBuchung(dm, buchung.dienste).BelegBuchen(true);
        return 0;
    });
}
