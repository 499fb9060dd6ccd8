/*
 * Loads and stores the print options through two tables that pair a settings key with a struct
 * member, so reading and writing walk the same entries and stay in step. A new switch or number
 * needs one table row. Form and printer slot are handled by hand in both directions, as Kalender
 * is the key there and not the section.
 */
#include "calendar/appointments/KalenderDruck.h"

namespace vx::calendar {

namespace {

const QString kKalender = QStringLiteral("Kalender");

struct Schalter {
    const char* key;
    bool KalenderDruckOptionen::*feld;
};
const Schalter kSchalter[] = {
    {"Kalender", &KalenderDruckOptionen::kalender},
    {"KW", &KalenderDruckOptionen::kw},
    {"Markieren", &KalenderDruckOptionen::markieren},
    {"Rahmen", &KalenderDruckOptionen::rahmen},
    {"SchriftKlein", &KalenderDruckOptionen::schriftKlein},
    {"Farbe", &KalenderDruckOptionen::farbe},
    {"Adresse", &KalenderDruckOptionen::adresse},
    {"Termine", &KalenderDruckOptionen::termine},
    {"Wiedervorlagen", &KalenderDruckOptionen::wiedervorlagen},
    {"ToDos", &KalenderDruckOptionen::todos},
};

struct Zahl {
    const char* key;
    int KalenderDruckOptionen::*feld;
};
const Zahl kZahlen[] = {
    {"Monat", &KalenderDruckOptionen::monat},     {"Jahr", &KalenderDruckOptionen::jahr},
    {"Umfang", &KalenderDruckOptionen::umfang},   {"Zeile", &KalenderDruckOptionen::zeile},
    {"Auswahl", &KalenderDruckOptionen::auswahl}, {"Form", &KalenderDruckOptionen::form},
    {"Wochen", &KalenderDruckOptionen::wochen},
};

}  // namespace

KalenderDruckOptionen LadeKalenderDruck(const core::IniFile& ini, const QDate& heute) {
    KalenderDruckOptionen o;
    // Set before the loops, which pass a field's present value as the fallback; the current year
    // is thus what a missing Jahr entry yields.
    o.jahr = heute.year();
    for (const Schalter& s : kSchalter)
        o.*s.feld = ini.readBool(kKalender, QString::fromLatin1(s.key), o.*s.feld);
    for (const Zahl& z : kZahlen)
        o.*z.feld = ini.readInt(kKalender, QString::fromLatin1(z.key), o.*z.feld);
    o.formular = ini.readString(QStringLiteral("Formular"), kKalender);
    o.drucker = ini.readInt(QStringLiteral("Drucker"), kKalender, -1);
    return o;
}

QList<core::IniEdit> KalenderDruckEdits(const KalenderDruckOptionen& o) {
    QList<core::IniEdit> edits;
    for (const Schalter& s : kSchalter)
        edits.append({kKalender, QString::fromLatin1(s.key),
                      o.*s.feld ? QStringLiteral("1") : QStringLiteral("0")});
    for (const Zahl& z : kZahlen)
        edits.append({kKalender, QString::fromLatin1(z.key), QString::number(o.*z.feld)});
    edits.append({QStringLiteral("Formular"), kKalender, o.formular});
    edits.append({QStringLiteral("Drucker"), kKalender, QString::number(o.drucker)});
    return edits;
}

int DruckerSlot(const QString& item) {
    // The empty test must come first, as at(0) needs a character. Only the first one counts, so
    // slots run from 0 to 9 and "12 - Fax" gives 1.
    if (item.isEmpty() || !item.at(0).isDigit())
        return -1;
    return item.at(0).digitValue();
}

}  // namespace vx::calendar
