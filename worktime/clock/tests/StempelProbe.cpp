// A second program for the sign-out's crash tests, on client 1 of <folder>:
//   <folder> <n>
// signs employee 1 out at 16:07:40 on 02.04.2024, closing his open time entry of the day, and
// dies by SIGKILL at the n-th write to the attendance records or the time entries (n > 0) or
// inside the -n-th commit (n < 0). Prints "done" when it got through.
#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Table.h"
#include "testsupport/client/ProbeMain.h"
#include "worktime/TDatenModulArbeitszeit.h"
#include "worktime/clock/PersonalUhr.h"
#include "worktime/entries/ZeiterfassungRegeln.h"

int main(int argc, char** argv) {
    vx::test::ProbeDialogs ja;
    return vx::test::runProbe(argc, argv, 2, 0, ja, [](TDatenModul& dm, const QStringList& args) {
        vx::core::FixedClock clock(QDateTime(QDate(2024, 4, 2), QTime(16, 7, 40)));
        vx::core::toolsGlobals().CurrentUserID = 1;
        vx::worktime::TDatenModulArbeitszeit az(dm);
        az.SetDatabaseNames();
        az.OpenTables();
        vx::worktime::ZeiterfassungRegeln regeln(dm);
        regeln.install();
        if (!vx::test::killAtWrite(dm, {&az.TArbeitszeiten, dm.TZeiterfassung}, args[1].toInt()))
            return 4;
        vx::worktime::PersonalUhr uhr(az, 1);
        uhr.refreshStatus();
        return uhr.abmelden(true) ? 0 : 5;
    });
}
