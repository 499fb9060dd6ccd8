// A second program for the settlement's crash tests, on client 1 of <folder>:
//   <folder> <n> recompute|book
// recomputes April 2024 of employee 1 from 01.04.2024, or books it on 30.04.2024 with the
// standard choice, and dies by SIGKILL at the n-th write to the working-time records (n > 0) or
// inside the -n-th commit (n < 0). Prints "done" when it got through.
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "testsupport/client/ProbeMain.h"
#include "worktime/TDatenModulArbeitszeit.h"

int main(int argc, char** argv) {
    vx::test::ProbeDialogs ja;
    return vx::test::runProbe(argc, argv, 3, 0, ja, [](TDatenModul& dm, const QStringList& args) {
        vx::worktime::TDatenModulArbeitszeit az(dm);
        az.SetDatabaseNames();
        az.OpenTables();
        az.AbrMonat = 4;
        az.AbrJahr = 2024;
        az.buchenDialog = [](const QString&, int, int) {
            return std::optional(vx::worktime::BookingChoice{});
        };
        vx::db::Database& db = *dm.database();
        if (!vx::test::killAtWrite(
                db, {{db.storeOf(az.TArbeitszeiten.folder()), QStringLiteral("Arbeitszeiten")}},
                args[1].toInt()))
            return 4;
        az.TArbeitszeiten.setRange({1}, {1});
        az.TArbeitszeiten.first();
        const bool book = args[2] == u"book";
        return az.CalcAbrechnung(book, false, QDate(2024, 4, 1), QDate(2024, 4, 30)) ? 0 : 5;
    });
}
