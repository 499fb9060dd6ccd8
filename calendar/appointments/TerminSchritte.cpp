/*
 * Calculates the date and time steps for editing appointments: shifting an end time, finding the
 * previous working day, turning a reminder menu item into a reminder and dating the copies of a
 * repeated appointment. Nothing here keeps state, and the current moment is passed in where it is
 * needed. erinnerungsPunktSichtbar() tells which menu items apply and erinnerungWaehlen() carries
 * one out. The second still checks the time itself, since an item can be visible and yet end in a
 * message.
 */
#include "calendar/appointments/TerminSchritte.h"

#include <array>

namespace vx::calendar {

namespace {

const QTime kNeun(9, 0);

}  // namespace

// Stepping back from 10:10 gives 9:40. With no end time and a start of 10:10, the hour is first
// raised to 11 and the step back then gives 10:40. If neither time is valid, the parts are all -1
// and the result is an invalid time.
QTime ZeitBisSchritt(const QTime& zeit, const QTime& zeitBis, bool vor) {
    const QTime base = zeitBis.isValid() ? zeitBis : zeit;
    int hour = base.hour();
    int minute = base.minute();
    // Without an end time both steps start an hour on, so "-" gives start plus half an hour.
    if (vor || !zeitBis.isValid())
        hour = (hour + 1) % 24;
    if (!vor) {
        if (minute >= 30) {
            minute -= 30;
        } else {
            minute += 30;
            // Adding 30 minutes and taking an hour off is the half hour back; at hour 0 it wraps,
            // so 0:10 becomes 23:40.
            hour = hour == 0 ? 23 : hour - 1;
        }
    }
    return QTime(hour, minute, base.second());
}

QDate VorherigerWerktag(const QDate& datum) {
    QDate d = datum.addDays(-1);
    // Days 6 and 7 are Saturday and Sunday. A Monday goes back over both to Friday; public
    // holidays are not considered. An invalid date has day 0, so the loop ends at once.
    while (d.dayOfWeek() > 5)
        d = d.addDays(-1);
    return d;
}

QString erinnerungsPunktText(ErinnerungsPunkt p) {
    switch (p) {
        case ErinnerungsPunkt::BeiBeginn:
            return QStringLiteral("bei Beginn");
        case ErinnerungsPunkt::HalbeStundeVorher:
            return QStringLiteral("halbe Stunde vorher");
        case ErinnerungsPunkt::StundeVorher:
            return QStringLiteral("Stunde vorher");
        case ErinnerungsPunkt::Um9:
            return QStringLiteral("um 9:00 Uhr");
        case ErinnerungsPunkt::WerktagUm9:
            return QStringLiteral("vorhergehenden Werktag um 9:00 Uhr");
        case ErinnerungsPunkt::WerktagUm14:
            return QStringLiteral("vorhergehenden Werktag um 14:00 Uhr");
        case ErinnerungsPunkt::InHalberStunde:
            return QStringLiteral("in einer halben Stunden von jetzt an");
        case ErinnerungsPunkt::Keine:
            return QStringLiteral("keine Erinnerung");
    }
    return {};
}

bool erinnerungsPunktSichtbar(ErinnerungsPunkt p, const QTime& zeit, bool erinnerungGesetzt) {
    switch (p) {
        case ErinnerungsPunkt::HalbeStundeVorher:
            // Half an hour before a start earlier than 0:30 would fall on the day before, but
            // erinnerungWaehlen() keeps the appointment's date and only the time would wrap to
            // late evening. The limit of 1:00 below has the same reason.
            return zeit.isValid() && zeit >= QTime(0, 30);
        case ErinnerungsPunkt::StundeVorher:
            return zeit.isValid() && zeit >= QTime(1, 0);
        case ErinnerungsPunkt::Keine:
            return erinnerungGesetzt;
        default:
            return true;
    }
}

ErinnerungsWahl erinnerungWaehlen(ErinnerungsPunkt p, const QDate& datum, const QTime& zeit,
                                  const QDateTime& now) {
    const QString ohneZeit = QStringLiteral("Geben Sie zuerst ein Zeit für den Termin an!");
    ErinnerungsWahl w;
    // Fills in either the reminder or the message. A start of 9:15 with 30 minutes gives 8:45 on
    // the appointment's own date.
    auto vorher = [&](int minutes) {
        if (!zeit.isValid()) {
            w.fehler = ohneZeit;
            return;
        }
        w.erinnerung = Erinnerung{datum, zeit.addSecs(-60 * minutes)};
    };
    switch (p) {
        case ErinnerungsPunkt::BeiBeginn:
            vorher(0);
            break;
        case ErinnerungsPunkt::HalbeStundeVorher:
            vorher(30);
            break;
        case ErinnerungsPunkt::StundeVorher:
            vorher(60);
            break;
        case ErinnerungsPunkt::Um9:
            // A start at 8:30 is refused, while one at exactly 9:00 or an appointment without a
            // time is accepted.
            if (zeit.isValid() && zeit < kNeun)
                w.fehler = QStringLiteral("Die Erinnerung läge später als der Termin!");
            else
                w.erinnerung = Erinnerung{datum, kNeun};
            break;
        case ErinnerungsPunkt::WerktagUm9:
            w.erinnerung = Erinnerung{VorherigerWerktag(datum), kNeun};
            break;
        case ErinnerungsPunkt::WerktagUm14:
            w.erinnerung = Erinnerung{VorherigerWerktag(datum), QTime(14, 0)};
            break;
        case ErinnerungsPunkt::InHalberStunde:
            // Counts from the current moment and ignores the appointment, so the reminder may lie
            // after it.
            w.erinnerung = ErinnerungVoraus(now, 30);
            break;
        case ErinnerungsPunkt::Keine:
            w.loeschen = true;
            break;
    }
    return w;
}

std::optional<QDate> WiederholungLetzter(const QDate& basis, int abstand, int anzahl) {
    if (!basis.isValid() || abstand < 1 || anzahl < 1)
        return std::nullopt;
    // Other distances are plain days: 7 days and 3 copies give 21 days on. The product is formed
    // in 64 bits so that large values do not overflow.
    if (abstand % 30 != 0)
        return basis.addDays(qint64(abstand) * anzahl);
    int year = basis.year();
    int month = basis.month();
    if (abstand == 360) {
        year += anzahl;
    } else {
        // Months are counted from 0 so that division gives the years to carry. From November with
        // a distance of 60 and 2 copies: 10 + 4 = 14, which is one year on and month 3, March.
        const int months = month - 1 + abstand / 30 * anzahl;
        year += months / 12;
        month = months % 12 + 1;
    }
    const QDate d(year, month, basis.day());
    // The day is not moved to the month's end: one month on from 31 January gives nullopt, because
    // 31 February does not exist.
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString WochentagDatumText(const QDate& datum) {
    static const std::array<const char*, 7> tage = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                                    "Donnerstag", "Freitag", "Samstag"};
    // Qt numbers the days 1 for Monday to 7 for Sunday; the remainder by 7 moves Sunday to index
    // 0, where the list starts.
    return QString::fromLatin1(tage[size_t(datum.dayOfWeek() % 7)]) + QStringLiteral(", ") +
           datum.toString(QStringLiteral("dd.MM.yyyy"));
}

}  // namespace vx::calendar
