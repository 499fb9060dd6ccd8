/*
 * Enters or removes absences in two passes over the same table cursor. The first pass drops
 * settled days, asks about existing entries and collects the accepted days; the second writes them
 * inside one transaction. Splitting the passes means that no transaction is open while a dialog
 * waits for the user. After a successful commit the first written day is handed on for
 * recomputation.
 */
#include "worktime/FehltageAendern.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DialogService.h"
#include "worktime/SettleWalk.h"
#include "worktime/TDatenModulArbeitszeit.h"
#include "worktime/TableValues.h"

#include <QScopeGuard>

namespace vx::worktime {

using detail::ownCursor;

namespace {

bool locateDay(db::Table& t, int benutzerId, const QDate& tag, const QString& art) {
    return t.locate(QStringLiteral("BenutzerID;Datum;MeldeArt"), {benutzerId, tag, art});
}

// The date of the employee's newest settlement record; invalid without one.
QDate lastSettlement(db::Table& t, int benutzerId) {
    // An invalid QDate sorts before every valid one, so qMax takes the first settlement found, and
    // an employee without any returns an invalid date.
    QDate last;
    t.setRange({benutzerId}, {benutzerId});
    for (t.first(); !t.eof(); t.next())
        if (t.fieldByName(QStringLiteral("MeldeArt")).asString() == u"9")
            last = qMax(last, t.fieldByName(QStringLiteral("Datum")).asDate());
    t.cancelRange();
    return last;
}

}  // namespace

bool ChangeAbsences(TDatenModul& dm, TDatenModulArbeitszeit& az, int benutzerId, bool eintragen,
                    const QString& code, const QList<QDate>& tage) {
    const int modus = az.EingabeModus;
    // Puts the input mode back on every way out, including the early return and exceptions.
    const auto restore = qScopeGuard([&az, modus] { az.EingabeModus = modus; });
    az.EingabeModus = benutzerId != 0 ? 2 : 1;
    // Kind "3" is an employee's own absence and "8" a general day; FillYear reads the same two
    // kinds.
    const QString art = benutzerId != 0 ? QStringLiteral("3") : QStringLiteral("8");
    auto t = ownCursor(dm, az.TArbeitszeiten);

    QList<QDate> offen = tage;
    if (benutzerId != 0) {
        const QDate last = lastSettlement(*t, benutzerId);
        const qsizetype vorher = offen.size();
        // The settlement day itself is closed too: with a last settlement on 31 January, 31
        // January is dropped and 1 February stays.
        offen.removeIf([&last](const QDate& d) { return last.isValid() && d <= last; });
        if (offen.size() != vorher)
            ui::showError(QStringLiteral("Daten vor der letzten Abrechnung nicht änderbar!"));
    }

    // The questions, before anything is written.
    QList<QDate> schreiben;
    bool alle = false;
    for (const QDate& d : offen) {
        const bool vorhanden = locateDay(*t, benutzerId, d, art);
        // Removal asks nothing and simply passes over days without a matching record.
        if (!eintragen) {
            if (vorhanden)
                schreiben << d;
            continue;
        }
        if (vorhanden && !alle) {
            const ui::DialogResult r =
                ui::askWithButtons(QStringLiteral("Es existiert bereits ein Eintrag für den ") +
                                       DayText(d) + QStringLiteral("!\rÜberschreiben?"),
                                   ui::MessageKind::Confirmation,
                                   {ui::DialogResult::Yes, ui::DialogResult::No,
                                    ui::DialogResult::Cancel, ui::DialogResult::All},
                                   {QStringLiteral("&Ja"), QStringLiteral("&Nein"),
                                    QStringLiteral("&Abbrechen"), QStringLiteral("Alle")});
            if (r == ui::DialogResult::No)
                continue;
            // Cancel, or any other answer, ends the questions; days accepted before it stay in the
            // list and are still written.
            if (r != ui::DialogResult::Yes && r != ui::DialogResult::All)
                break;
            // "Alle" accepts this day and silences the question for the days that follow.
            alle = r == ui::DialogResult::All;
        }
        schreiben << d;
    }
    if (schreiben.isEmpty())
        return false;

    try {
        db::Transaction tx(*dm.database());
        for (const QDate& d : schreiben) {
            // The first pass left the cursor elsewhere, so each day is located again; deleteRecord
            // and edit act on the record the cursor stands on.
            const bool vorhanden = locateDay(*t, benutzerId, d, art);
            if (!eintragen) {
                t->deleteRecord();
                continue;
            }
            if (vorhanden) {
                t->edit();
            } else {
                t->append();
                t->fieldByName(QStringLiteral("BenutzerID")).setAsInteger(benutzerId);
                t->fieldByName(QStringLiteral("MeldeArt")).setAsString(art);
                t->fieldByName(QStringLiteral("Datum")).setAsDate(d);
            }
            t->fieldByName(QStringLiteral("ZeitVon")).setAsInteger(2);
            // FillYear shows ZeitBis as the third character of an employee's absence, so entries
            // made here appear there with "0".
            t->fieldByName(QStringLiteral("ZeitBis")).setAsInteger(0);
            t->fieldByName(QStringLiteral("MeldeCodeIDa")).setAsString(code);
            t->post();
        }
        tx.commit();
    } catch (const std::exception& e) {
        // A failure between edit or append and post leaves the cursor in an unfinished change,
        // which has to be dropped.
        if (t->state() != db::State::Browse)
            t->cancel();
        const auto* dbe = dynamic_cast<const db::DbError*>(&e);
        ui::showError((dbe ? dbe->message() : QString::fromUtf8(e.what())) +
                      core::ErrorNumberText(83));
        return false;
    }
    // Takes the first element, not the minimum, so `tage` has to arrive in ascending order for
    // this to be the earliest day.
    az.SetRecalcFrom(schreiben.first());
    return true;
}

}  // namespace vx::worktime
