#pragma once

#include <QString>
#include <functional>
#include <optional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::worktime {

class TDatenModulArbeitszeit;
class ZeiterfassungRegeln;

// The total of the entries in a cursor's view.
struct ZeitSummeWerte {
    int minuten = 0;
    double wert = 0;
};

// Walks the view from its first entry: an entry without duration asks "Unvollständige
// Zeitangaben!" with "&Ignorieren", "&Alle ignorieren" and Cancel (counting 0 minutes);
// nullopt when cancelled.
std::optional<ZeitSummeWerte> ZeitSumme(db::Table& zeiten);
// "Summe aller Zeiten:\rZeit: 2:10\rWert: 97,50".
QString ZeitSummeText(const ZeitSummeWerte& summe, int decimals);

// Whether every entry of all employees has an end. When some have none: with `meldung` the
// error "Nicht abgeschlossene Zeiterfassungseinträge vorhanden!", then `anzeigen` on the
// cursor ranged on those entries (the window of the missing end times). The cursor's index and
// master link come back afterwards.
bool CheckOffeneZeiterfassung(TDatenModul& dm, bool meldung, const std::function<void()>& anzeigen);

// Gives each open entry of the cursor's view an end: the start of the employee's next entry
// that day, else his sign-out of that day. Each end is its own save, without the entry rules;
// day-sheet rows are left alone. A failed save shows its text and ends the run, the ends
// written so far stay. Shows and returns how many entries were changed.
int OffeneZeitenSchliessen(db::Table& zeiten, ZeiterfassungRegeln& regeln,
                           TDatenModulArbeitszeit& az);

}  // namespace vx::worktime
