#pragma once

#include <QString>

namespace vx::db {
class Table;
}

namespace vx::calendar {

struct WiederholungsErgebnis {
    int angelegt = 0;
    bool abgebrochen = false;
};

// Copies appointment `quelleId` of `termine` `anzahl` times, each `abstand` days on (30-day
// multiples step whole months), every stored field but its number, date and audit stamps.
// Each copy is saved on its own; a step that fails (a day the month lacks) is reported and ends
// the run, the copies saved before stay. With `erinnerungMit` a copy's reminder moves with its
// date, else it has none. `termine` is left on the source appointment.
WiederholungsErgebnis TerminWiederholen(db::Table& termine, int quelleId, int anzahl, int abstand,
                                        bool erinnerungMit);

// "3 Termine angelegt.", after a failure with "Funktion abgebrochen!" on a line of its own.
QString WiederholungMeldung(const WiederholungsErgebnis& e);

}  // namespace vx::calendar
