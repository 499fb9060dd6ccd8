/*
 * Checks the current record of a time or surcharge model and returns the messages for the user
 * without changing the record. Both functions walk numbered column groups, seven weekdays or three
 * surcharges, and build each field name from a base and the number. Within a group the first
 * failing test ends the checking, so a group adds at most one message.
 */
#include "worktime/ModelChecks.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "worktime/TableValues.h"

namespace vx::worktime {

using detail::weekdayName;

QStringList CheckTimeModel(db::Table& z) {
    QStringList failed;
    for (int d = 1; d <= 7; ++d) {
        const auto v = [&](const char* base) {
            return z.fieldByName(QString::fromLatin1(base) + QString::number(d)).asInteger();
        };
        // Lets the checks tell a break bound left empty from one that was entered; an empty bound
        // is not tested against the flexitime limits.
        const auto set = [&](const char* base) {
            return !z.fieldByName(QString::fromLatin1(base) + QString::number(d)).isNull();
        };
        const QString day = weekdayName(d);
        // The order matters: the later tests assume that the flexitime span and the breaks already
        // run forwards. Equal start and end pass. The last test compares the span with the target:
        // 480 to 960 covers a target of 480 but not one of 510, and a day without a target skips
        // it.
        if (v("GleitZeitVon") > v("GleitZeitBis"))
            failed << QStringLiteral("Die Gleitzeit-Grenzen für ") + day +
                          QStringLiteral(" definieren keinen Zeitraum!");
        else if (v("Pause1Von") > v("Pause1Bis"))
            failed << QStringLiteral("Die 1. Pause für ") + day +
                          QStringLiteral(" definiert keinen Zeitraum!");
        else if (v("Pause2Von") > v("Pause2Bis"))
            failed << QStringLiteral("Die 2. Pause für ") + day +
                          QStringLiteral(" definiert keinen Zeitraum!");
        else if ((set("Pause1Von") && v("Pause1Von") < v("GleitZeitVon")) ||
                 (set("Pause1Bis") && v("Pause1Bis") > v("GleitZeitBis")))
            failed << QStringLiteral("Die 1. Pause für ") + day +
                          QStringLiteral(" liegt nicht innerhalb der Gleitzeit-Grenzen!");
        else if ((set("Pause2Von") && v("Pause2Von") < v("GleitZeitVon")) ||
                 (set("Pause2Bis") && v("Pause2Bis") > v("GleitZeitBis")))
            failed << QStringLiteral("Die 2. Pause für ") + day +
                          QStringLiteral(" liegt nicht innerhalb der Gleitzeit-Grenzen!");
        else if (v("SollStunden") > 0 && v("GleitZeitBis") - v("GleitZeitVon") < v("SollStunden"))
            failed << QStringLiteral("Der Gleitzeit-Zeitraum für ") + day +
                          QStringLiteral(" ist kleiner als die Sollstunden!");
    }
    return failed;
}

QStringList CheckSurchargeModel(db::Table& z) {
    QStringList failed;
    for (int c = 1; c <= 3; ++c) {
        const auto field = [&](const char* base) -> db::Field& {
            return z.fieldByName(QString::fromLatin1(base) + QString::number(c));
        };
        db::Field& zuschlag = field("Zuschlag");
        db::Field& bis = field("ZeitBis");
        db::Field& ab = field("ZeitAb");
        // A surcharge of 0 is accepted. A surcharge needs at least one of the two times, and any
        // time needs a surcharge; a wholly empty group passes. ZeitBis may equal ZeitAb but not
        // exceed it: 360 and 1200 pass, 1200 and 360 overlap. The messages carry no group number,
        // so the same text can appear several times.
        if (!zuschlag.isNull() && zuschlag.asFloat() < 0)
            failed << QStringLiteral("Keine negativen Zuschläge erlaubt!");
        else if (zuschlag.isNull() != (bis.isNull() && ab.isNull()))
            failed << QStringLiteral(
                "Wenn Zeitwerte angegeben werden, muss auch ein Zuschlag "
                "angegeben werden und umgekehrt!");
        else if (bis.asInteger() > ab.asInteger())
            failed << QStringLiteral("Die Zeiträume überschneiden sich!");
    }
    return failed;
}

}  // namespace vx::worktime
