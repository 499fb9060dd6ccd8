#pragma once

#include "calendar/appointments/KalenderAufbau.h"
#include "calendar/appointments/KalenderWoche.h"

namespace vx::db {
class Table;
}

namespace vx::calendar {

// The walks that read one week: each positions by a key search and stops at the first record
// past Sunday; the cursor's index, range and row are given back afterwards, also on a failure.

// Working-time records from Monday on, by date (absences among them).
std::vector<WochenFehltag> LeseFehltage(db::Table& zeit, const QDate& montag);
// The general records of Monday to Friday.
std::vector<AllgemeinerTag> LeseAllgemeineTage(db::Table& zeit, const QDate& montag);
// The tasks of `benutzer` in status group 2, by the day they are shown on.
std::vector<WochenAufgabe> LeseAufgaben(db::Table& aufgaben, int benutzer, const QDate& montag);
// The appointments (not contacts or infos) by date, time and number; the cursor's calculated
// and looked-up fields give customer, type, contact person and object.
std::vector<WochenTermin> LeseTermine(db::Table& termine, const QDate& montag);
// The open order positions by delivery date.
std::vector<WochenPosition> LesePositionen(db::Table& positionen, const QDate& montag);

// The earliest pending reminder of `benutzer`: its date and time; nullopt when he has none.
struct ErinnerungsZeit {
    QDate datum;
    QTime zeit;
};
std::optional<ErinnerungsZeit> FruehesteErinnerung(db::Table& termine, int benutzer);

}  // namespace vx::calendar
