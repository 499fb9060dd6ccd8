/*
 * Decides whether a month may be settled by finding the employee's latest opening or settlement
 * record and comparing its month with the requested one.
 */
#include "worktime/MonatsAbrechnung.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QDate>

namespace vx::worktime {

QString AbrechnungsMonatPruefen(db::Table& t, int benutzerId, int monat, int jahr) {
    // Going through the next month's first day handles every month length: February 2024 ends on
    // the 29th.
    const QDate ende = QDate(jahr, monat, 1).addMonths(1).addDays(-1);
    // Newest first: every record of the month's last day counts, whatever its kind.
    bool found = false;
    // Relies on the view being sorted by descending date; the break leaves the cursor on the
    // record read below.
    for (t.first(); !t.eof(); t.next()) {
        if (t.fieldByName("BenutzerID").asInteger() != benutzerId ||
            t.fieldByName("Datum").asDate() > ende)
            continue;
        const QString kind = t.fieldByName("MeldeArt").asString();
        if (kind == u"1" || kind == u"9") {
            found = true;
            break;
        }
    }
    if (!found)
        return QStringLiteral("Kein Eröffnungssatz gefunden!");
    // After an opening record any month may follow, without a gap check.
    if (t.fieldByName("MeldeArt").asString() != u"9")
        return {};
    const QDate letzte = t.fieldByName("Datum").asDate();
    if (letzte.month() == monat && letzte.year() == jahr)
        return QStringLiteral("Sie haben %1/%2 bereits eine Abrechnung gemacht!")
            .arg(monat)
            .arg(jahr);
    // Date arithmetic carries January back to December of the previous year. For March, a last
    // settlement in February passes and one in January is a gap.
    const QDate vorher = QDate(jahr, monat, 1).addMonths(-1);
    if (letzte.month() != vorher.month() || letzte.year() != vorher.year())
        return QStringLiteral(
            "Die letzte Abrechnung liegt mehr als einen Monat zurück!\rSie müssen die Monate der "
            "Reihe nach lückenlos abrechnen oder einen neuen Eröffnungssatz einfügen!");
    return {};
}

}  // namespace vx::worktime
