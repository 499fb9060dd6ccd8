// A second program for the dunning crash tests, in a process of its own on client 1 of the
// test's folder: "lauf" dunns every customer due on 03.03.2025 (the letter counts as printed),
// "loeschen" deletes the last letter of open item <id>. It dies by SIGKILL at the n-th write to
// the open items, the letters or the addresses (n > 0) or inside the -n-th commit that wrote
// (n < 0). Prints "done" when it got through.
//   <folder> <n> lauf | loeschen <id>
#include "accounting/dunning/MahnLauf.h"
#include "accounting/dunning/MahnungRegeln.h"
#include "accounting/records/OPRegeln.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "testsupport/client/ProbeMain.h"

int main(int argc, char** argv) {
    vx::test::ProbeDialogs yes;
    return vx::test::runProbe(argc, argv, 3, 0, yes, [](TDatenModul& dm, const QStringList& args) {
        vx::accounting::records::OPRegeln regeln(dm);
        regeln.install();
        vx::accounting::dunning::MahnungRegeln briefe(dm);
        briefe.install();
        const int killAt = args[1].toInt();
        if (args[2] == u"lauf") {
            vx::accounting::dunning::MahnLaufPorts p;
            const QDate tag(2025, 3, 3);
            p.optionen = [tag](int, const QDate&, bool) {
                return std::optional(std::pair(tag, false));
            };
            p.drucken = [](const vx::accounting::dunning::MahnBrief&, bool) { return true; };
            p.heute = [tag] { return tag; };
            vx::accounting::dunning::MahnLauf lauf(dm, regeln, p);
            if (!vx::test::killAtWrite(dm, {dm.TOffenePosten, dm.TMahnungen, dm.TAdressen}, killAt))
                return 4;
            lauf.Mahnung(0, false);
            return 0;
        }
        if (args.size() < 4)
            return 2;
        if (!dm.TOffenePosten->locate(QStringLiteral("ID"), {args[3].toInt()}))
            return 7;
        dm.TMahnungen->last();
        if (!vx::test::killAtWrite(dm, {dm.TOffenePosten, dm.TMahnungen, dm.TAdressen}, killAt))
            return 4;
        dm.TMahnungen->deleteRecord();
        return 0;
    });
}
