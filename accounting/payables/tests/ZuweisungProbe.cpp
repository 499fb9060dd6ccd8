// A second program for the assignment crash test: charges payable 900 of client 1 to order 300,
// position 17 with a material record of 100.00, in a process of its own, and dies by SIGKILL at
// the n-th write to the link and material tables (n > 0) or inside the -n-th commit that wrote
// (n < 0). Prints "done" when it got through.
//   <folder> <n>
#include "accounting/payables/BelegZuweisung.h"
#include "accounting/payables/KatalogCursor.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "testsupport/client/ProbeKill.h"
#include "testsupport/client/ProbeMain.h"

int main(int argc, char** argv) {
    vx::test::ProbeDialogs yes;
    return vx::test::runProbe(argc, argv, 2, 0, yes, [](TDatenModul& dm, const QStringList& args) {
        std::vector<std::pair<QString, QString>> tabellen;
        for (const char* name : {"DateiLink", "ZeitMaterial"}) {
            std::unique_ptr<vx::db::Table> t =
                vx::accounting::payables::katalogCursor(dm, QString::fromLatin1(name));
            if (!t)
                return 5;
            tabellen.emplace_back(dm.database()->storeOf(t->folder()), t->tableName());
        }
        if (!vx::test::killAtWrite(*dm.database(), tabellen, args[1].toInt()))
            return 4;
        const vx::accounting::payables::MaterialBuchung material{
            QStringLiteral("Müller GmbH"), QStringLiteral("2012-17 R-5"), 100.0};
        return vx::accounting::payables::BelegZuweisungSpeichern(dm, {900, QDate(2012, 3, 1)},
                                                                 {2, 300, 17, 4711}, material)
                   ? 0
                   : 9;
    });
}
