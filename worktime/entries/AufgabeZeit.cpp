/*
 * Turns stop-watch time into whole minutes, reads typed minutes and books them on a task. The
 * booking asks all its questions before it changes the first field, so a refusal leaves the record
 * untouched.
 */
#include "worktime/entries/AufgabeZeit.h"

#include "calendar/tasks/TaskEditing.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::worktime {

int StoppuhrMinuten(const QDateTime& start, const QDateTime& now) {
    qint64 tage = start.date().daysTo(now.date());
    if (tage < 0)
        return 0;
    const auto sekundenDesTages = [](const QTime& t) {
        return t.hour() * 3600 + t.minute() * 60 + t.second();
    };
    qint64 sekunden = sekundenDesTages(now.time()) - sekundenDesTages(start.time());
    if (sekunden < 0) {
        if (tage < 1)
            return 0;
        // Borrows a day when the time of day is earlier than at the start: 23:50 to 0:10 the next
        // day gives 600 - 85800 + 86400 = 1200 seconds, 20 minutes.
        sekunden += 86400;
        --tage;
    }
    return int((sekunden + tage * 86400) / 60);
}

int MinutenAusText(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int n = t.toInt(&ok);
    // A typed negative number is passed through as it is; the booking refuses anything below 0, so
    // both cases end in the same error.
    return ok ? n : -1;
}

bool AufgabeZeitBuchen(db::Table& aufgabe, const AufgabeZeitEingabe& e) {
    const int minuten = MinutenAusText(e.minuten);
    if (minuten < 0) {
        ui::showError(QStringLiteral("Ungültiger Wert!"));
        return false;
    }
    const QString art = calendar::tasks::ArtName(aufgabe.fieldByName("Art").asInteger());
    QString frage = QString::number(minuten) + QStringLiteral(" Minuten zum Zeitkonto der ") + art +
                    QStringLiteral(" addieren");
    if (e.erledigt)
        frage += QStringLiteral("\rund ") + art + QStringLiteral(" erledigen");
    if (!ui::askYesNo(frage + QLatin1Char('?')))
        return false;
    // More than a working day at once is asked again.
    if (minuten > 480 && !ui::askYesNo(QStringLiteral("Sicher?")))
        return false;
    db::Field& dauer = aufgabe.fieldByName("DauerIst");
    dauer.setValue(dauer.asInteger() + minuten);
    // Without a value the box was not shown, and the task's own setting stays.
    if (e.berechnen)
        aufgabe.fieldByName("Berechnen").setValue(*e.berechnen ? 1 : 0);
    if (e.erledigt) {
        aufgabe.fieldByName("Status").setValue(100);
        const int benutzer = core::toolsGlobals().CurrentUserID;
        if (aufgabe.fieldByName("BenutzerID").asInteger() != benutzer)
            aufgabe.fieldByName("BenutzerID").setValue(benutzer);
        aufgabe.fieldByName("StatusDatum").setValue(core::Clock::now());
    } else {
        aufgabe.fieldByName("StatusDatum").clear();
    }
    if (e.planungsDatumEntfernen)
        aufgabe.fieldByName("Datum").clear();
    // Writes all the changes at once; until here they exist only in the record being edited.
    aufgabe.post();
    return true;
}

}  // namespace vx::worktime
