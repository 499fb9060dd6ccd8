// A second program for the day sheet's crash test, on client 1 of <folder>:
//   <folder> <n>
// saves a day-sheet row of one hour for employee 1 on 12.04.2024 on position 3 of order 1042
// at cost centre 10, which raises the position's stage, and dies by SIGKILL at the n-th write
// to the entries or positions (n > 0) or inside the -n-th commit (n < 0). Prints "done" when it
// got through.
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ProbeMain.h"
#include "worktime/entries/TageszettelZeiten.h"
#include "worktime/entries/ZeiterfassungRegeln.h"

int main(int argc, char** argv) {
    vx::test::ProbeDialogs ja;
    return vx::test::runProbe(argc, argv, 2, 0, ja, [](TDatenModul& dm, const QStringList& args) {
        vx::worktime::ZeiterfassungRegeln regeln(dm);
        regeln.install();
        vx::worktime::TageszettelZeiten zeiten(regeln, *dm.TBelegPosSumme);
        zeiten.benutzer = 1;
        zeiten.datum = QDate(2024, 4, 12);
        regeln.tageszettel.shown = [] { return true; };
        regeln.tageszettel.checkTimeRow = [&zeiten] { return zeiten.CheckTimeRow(); };
        if (!vx::test::killAtWrite(dm, {dm.TZeiterfassung, dm.TBelegPosSumme}, args[1].toInt()))
            return 4;
        vx::db::Table& t = *dm.TZeiterfassung;
        t.append();
        t.fieldByName("BelegID").setValue(1042);
        t.fieldByName("BelegPosID").setValue(3);
        t.fieldByName("KostenstelleID").setValue(10);
        t.fieldByName("ZeitBis").setValue(QTime(1, 0));
        t.post();
        return 0;
    });
}
