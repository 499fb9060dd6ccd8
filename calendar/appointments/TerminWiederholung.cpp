/*
 * Repeats an appointment by reading the source row's values once and then appending and posting
 * one row for each copy. The values are held outside the table because appending leaves the source
 * row. The copies pass through the table's normal append and post, so rules attached to those
 * events act on them too. The result counts the saved copies and records a stop, and
 * WiederholungMeldung() turns it into the text for the user.
 */
#include "calendar/appointments/TerminWiederholung.h"

#include "calendar/appointments/TerminSchritte.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QVariant>
#include <utility>
#include <vector>

namespace vx::calendar {
namespace {

// The fields left out are those a copy must get afresh; the copying loop sets Datum itself.
bool kopiert(const QString& name) {
    static const QStringList ohne = {QStringLiteral("ID"),
                                     QStringLiteral("Datum"),
                                     QStringLiteral("ErfasstBenutzerID"),
                                     QStringLiteral("ErfasstDatum"),
                                     QStringLiteral("GeaendertBenutzerID"),
                                     QStringLiteral("GeaendertDatum")};
    return !ohne.contains(name);
}

}  // namespace

WiederholungsErgebnis TerminWiederholen(db::Table& termine, int quelleId, int anzahl, int abstand,
                                        bool erinnerungMit) {
    WiederholungsErgebnis e;
    // A missing source gives zero copies and is not marked as a stop.
    if (!termine.locate(QStringLiteral("ID"), {quelleId}))
        return e;
    const QDate basis = termine.fieldByName("Datum").asDate();
    std::vector<std::pair<QString, QVariant>> werte;
    // Calculated fields cannot be stored. Null fields are skipped, so a copy keeps there whatever
    // default its new record received.
    for (const db::Field* f : termine.fields())
        if (!f->isCalculated() && kopiert(f->fieldName()) && !f->isNull())
            werte.emplace_back(f->fieldName(), f->value());
    for (int k = 1; k <= anzahl; ++k) {
        try {
            // Each date is worked out from the source and not from the copy before. A distance
            // below 1 or a source without a valid date also gives no date and stops the run at the
            // first copy.
            const std::optional<QDate> datum = WiederholungLetzter(basis, abstand, k);
            if (!datum)
                throw db::DbError(db::ErrorCode::InvalidValue, QStringLiteral("Ungültiges Datum"));
            termine.append();
            for (const auto& [name, wert] : werte) {
                try {
                    termine.fieldByName(name).setValue(wert);
                } catch (const db::DbError&) {
                    // A field that refuses the value keeps its new-record value.
                }
            }
            termine.fieldByName("Datum").setValue(*datum);
            db::Field& erDatum = termine.fieldByName("ErinnernDatum");
            if (!erDatum.isNull()) {
                if (erinnerungMit) {
                    // The gap to the appointment is kept: if the source is on the 10th with a
                    // reminder on the 9th, a copy on the 17th is reminded on the 16th. The time
                    // was copied already.
                    erDatum.setValue(erDatum.asDate().addDays(basis.daysTo(*datum)));
                } else {
                    erDatum.clear();
                    termine.fieldByName("ErinnernZeit").clear();
                }
            }
            termine.post();
            ++e.angelegt;
        } catch (const db::DbError& x) {
            // Discards the half-filled row, so that the table can go back to the source below.
            if (termine.state() != db::State::Browse)
                termine.cancel();
            core::ReportError(QStringLiteral("Kalender"), QStringLiteral("TerminWiederholung"),
                              x.message());
            e.abgebrochen = true;
            break;
        }
    }
    termine.locate(QStringLiteral("ID"), {quelleId});
    return e;
}

QString WiederholungMeldung(const WiederholungsErgebnis& e) {
    QString text = QString::number(e.angelegt) + QStringLiteral(" Termine angelegt.");
    if (e.abgebrochen)
        text += QStringLiteral("\nFunktion abgebrochen!");
    return text;
}

}  // namespace vx::calendar
