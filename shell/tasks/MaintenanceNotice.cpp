/*
 * Tells an employee which inventory items are due for maintenance and lets him switch each notice
 * off. One overload checks whether the notice is wanted and still open today, loads the inventory
 * module and works out the date limit. It hands the table to the other overload, which asks about
 * the items one by one. An item can be due by its usage, by its date or by both, and the text
 * names each reason that applies.
 */
#include "shell/tasks/MaintenanceNotice.h"

#include "core/datamodule/OptionalModules.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"
#include "shell/tasks/TaskDates.h"
#include "shell/tasks/TaskServices.h"

#include <QLocale>

namespace vx::shell::tasks {

namespace {

// German decimal comma without thousands separators, so 1234.5 becomes "1234,5". Fifteen digits
// hide the noise of binary fractions: 0.1 + 0.2 gives "0,3".
QString number(double v) {
    QLocale german(QLocale::German, QLocale::Germany);
    german.setNumberOptions(QLocale::OmitGroupSeparator);
    return german.toString(v, 'g', 15);
}

QString unitName(int unit) {
    static const char* names[] = {"Einsätze", "Stunden", "Minuten", "Kilometer", "Zyklen"};
    // A unit outside 0 to 4 gives an empty name instead of reading past the array.
    return unit >= 0 && unit <= 4 ? QString::fromUtf8(names[unit]) : QString();
}

QString itemNumber(vx::db::Table& t) {
    // The inventory module shows its items' numbers; the plain table has only their key.
    if (vx::db::Field* f = t.findField(QStringLiteral("Nummer")))
        return f->asString();
    return t.fieldByName(QStringLiteral("IDa")).asString() +
           t.fieldByName(QStringLiteral("ID")).asString();
}

}  // namespace

// Returns an empty text when neither reason applies.
QString MaintenanceDetail(vx::db::Table& t, const QDate& limit) {
    QString text;
    const vx::db::Field& grenz = t.fieldByName(QStringLiteral("GrenzWert"));
    const vx::db::Field& nutz = t.fieldByName(QStringLiteral("NutzWert"));
    // Usage counts only if it is switched on for the item and both values are set. Reaching the
    // limit is enough: 500 of 500 is due.
    if (t.fieldByName(QStringLiteral("WartungNutzung")).asInteger() == 1 && !grenz.isNull() &&
        !nutz.isNull() && nutz.asFloat() >= grenz.asFloat())
        text = QStringLiteral("Wartung nach ") + number(grenz.asFloat()) + QLatin1Char(' ') +
               unitName(t.fieldByName(QStringLiteral("EinheitNutzung")).asInteger()) +
               QStringLiteral(" mit Istwert ") + number(nutz.asFloat()) +
               QStringLiteral(" erreicht.");
    const vx::db::Field& naechste = t.fieldByName(QStringLiteral("NaechsteWartung"));
    // The limit day itself is included.
    if (!naechste.isNull() && naechste.asDate() <= limit) {
        if (!text.isEmpty())
            text += QStringLiteral("\rund\r");
        text += naechste.asDate().toString(QStringLiteral("dd.MM.yyyy"));
        const QString arbeiten = t.fieldByName(QStringLiteral("WartungsArbeiten")).asString();
        text += arbeiten.isEmpty() ? QStringLiteral("  Intervallwartung fällig.")
                                   : QStringLiteral("\r") + arbeiten;
    }
    return text;
}

void MeldeWartungen(vx::db::Table& t, const QDate& limit, int employee) {
    t.setIndexName(QStringLiteral("MeldungIdx"));
    // Takes the items whose notice is on, up to and including the limit date.
    t.setRange({1}, {1, limit});
    // Switching a notice off moves its item out of the range: walk the items as taken now.
    for (const vx::db::Bookmark& item : t.snapshot()) {
        // An item that can't be reached any more since the snapshot is passed over.
        if (!t.gotoBookmark(item))
            continue;
        const QString text = QStringLiteral("Wartung:  ") + itemNumber(t) + QLatin1Char(' ') +
                             t.fieldByName(QStringLiteral("Bezeichnung")).asString() +
                             QLatin1Char('\r') + MaintenanceDetail(t, limit);
        // Yes carries the label for switching the notice off. OK changes nothing, so the item is
        // reported again next time.
        const vx::ui::DialogResult r =
            vx::ui::askWithButtons(text, vx::ui::MessageKind::Confirmation,
                                   {vx::ui::DialogResult::Yes, vx::ui::DialogResult::Ok},
                                   {QStringLiteral("&Nicht mehr melden"), QStringLiteral("OK")});
        if (r != vx::ui::DialogResult::Yes)
            continue;
        try {
            t.edit();
            // The range above asks for 1, so an item set to 2 is no longer reported.
            t.fieldByName(QStringLiteral("Meldung")).setValue(2);
            t.fieldByName(QStringLiteral("MeldeBenutzerID")).setValue(employee);
            t.post();
        } catch (const std::exception& e) {
            // The error may have come from edit() itself, and then there is no open change to
            // cancel.
            if (t.state() != vx::db::State::Browse)
                t.cancel();
            vx::core::ReportError(QStringLiteral("MeldeWartungen"), itemNumber(t),
                                  QString::fromUtf8(e.what()));
            // Ends the whole walk after one failed write; the remaining items keep their notice.
            return;
        }
    }
}

void MeldeWartungen(TDatenModul& dm, bool melden, int meldung, int tageVorher, const QDate& today,
                    int employee) {
    // The day number comes by value, so moving it on to today is left to the caller.
    if (!melden || DayNumber(today) == meldung)
        return;
    // The module lives only for the walk; leaving the scope frees it on every path.
    vx::core::OptionalModules modules(dm);
    const auto& eigenes = taskServices().inventoryModule;
    // If an own way of loading the module is set, it alone decides; otherwise the standard check
    // does.
    if (eigenes ? !eigenes(modules) : !modules.CheckDM(vx::core::OptionalModule::Inventar))
        return;
    vx::db::Table* inventar =
        modules.module(vx::core::OptionalModule::Inventar)->table(QStringLiteral("Inventar"));
    // The module may lack this table; it is freed below all the same.
    if (inventar)
        MeldeWartungen(*inventar, today.addDays(tageVorher), employee);
    modules.FreeDM(vx::core::OptionalModule::Inventar);
}

}  // namespace vx::shell::tasks
