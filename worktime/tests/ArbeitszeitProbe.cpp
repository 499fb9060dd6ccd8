// A second program for the settlement's crash tests, on client 1 of <folder>:
//   <folder> <n> recompute|book|absences
// recomputes April 2024 of employee 1 from 01.04.2024, books it on 30.04.2024 with the
// standard choice, or enters code U for employee 1 over 08.-12.04.2024 (every overwrite
// answered Yes), and dies by SIGKILL at the n-th write to the working-time records (n > 0) or
// inside the -n-th commit (n < 0). Prints "done" when it got through.
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "testsupport/client/ProbeMain.h"
#include "worktime/FehltageAendern.h"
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
        if (args[2] == u"absences") {
            QList<QDate> tage;
            for (int d = 8; d <= 12; ++d)
                tage << QDate(2024, 4, d);
            return vx::worktime::ChangeAbsences(dm, az, 1, true, QStringLiteral("U"), tage) ? 0 : 5;
        }
        az.TArbeitszeiten.setRange({1}, {1});
        az.TArbeitszeiten.first();
        const bool book = args[2] == u"book";
        return az.CalcAbrechnung(book, false, QDate(2024, 4, 1), QDate(2024, 4, 30)) ? 0 : 5;
    });
}
