#pragma once

#include "calendar/appointments/TerminTexte.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

namespace vx::calendar {

// The end time one step forward (one hour) or back (half an hour) from the end time, or from
// the start time while there is no end time; the hour wraps around midnight, seconds stay.
QTime ZeitBisSchritt(const QTime& zeit, const QTime& zeitBis, bool vor);

// The working day before `datum`: the day before, moved back to Friday from a weekend.
QDate VorherigerWerktag(const QDate& datum);

// The items of the editor's reminder menu.
enum class ErinnerungsPunkt {
    BeiBeginn,
    HalbeStundeVorher,
    StundeVorher,
    Um9,
    WerktagUm9,
    WerktagUm14,
    InHalberStunde,
    Keine,
};
QString erinnerungsPunktText(ErinnerungsPunkt p);
// Whether the menu offers the item for an appointment at `zeit` (null: none), and whether a
// reminder is set.
bool erinnerungsPunktSichtbar(ErinnerungsPunkt p, const QTime& zeit, bool erinnerungGesetzt);

// What choosing an item does: the new reminder, or none for "keine Erinnerung", or a message
// and nothing changed.
struct ErinnerungsWahl {
    std::optional<Erinnerung> erinnerung;
    bool loeschen = false;
    QString fehler;
};
ErinnerungsWahl erinnerungWaehlen(ErinnerungsPunkt p, const QDate& datum, const QTime& zeit,
                                  const QDateTime& now);

// The date of the last of `anzahl` copies `abstand` days apart (30-day multiples step whole
// months, 360 whole years); nullopt when the day does not exist in the target month.
std::optional<QDate> WiederholungLetzter(const QDate& basis, int abstand, int anzahl);
// "Montag, 15.06.2026".
QString WochentagDatumText(const QDate& datum);

}  // namespace vx::calendar
