/*
 * Collects one day's attendance records into display rows by walking the shared working-time table
 * along its date index. The table's view is saved first and put back on leaving, so the caller's
 * index, range and position are not disturbed by the walk.
 */
#include "worktime/clock/AnmeldeListe.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/DateTools.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "worktime/TDatenModulArbeitszeit.h"

namespace vx::worktime {

QList<AnmeldeZeile> AnmeldeZeilen(TDatenModulArbeitszeit& az, const QDate& heute) {
    QList<AnmeldeZeile> zeilen;
    db::Table& t = az.TArbeitszeiten;
    const db::Table::View view = t.saveView();
    // The destructor restores the view on each way out, also when a database call throws.
    struct Back {
        db::Table& t;
        const db::Table::View& v;
        ~Back() { t.restoreView(v); }
    } back{t, view};
    t.cancelRange();
    t.setIndexName(QStringLiteral("DatumIdx"));
    t.findNearest({heute});
    db::Table* benutzer = az.datenModul().TBenutzer;
    int vorher = -1;
    for (; !t.isEmpty() && !t.eof() && t.fieldByName("Datum").asDate() == heute; t.next()) {
        // Other kinds are skipped without touching vorher, so they do not make a name appear
        // twice.
        if (t.fieldByName("MeldeArt").asString() != QLatin1String("4"))
            continue;
        AnmeldeZeile z;
        const int id = t.fieldByName("BenutzerID").asInteger();
        if (id != vorher) {
            const QVariantList name =
                benutzer && benutzer->isOpen()
                    ? benutzer->lookup(QStringLiteral("ID"), {id}, QStringLiteral("Name"))
                    : QVariantList();
            z.name = QString::number(id) + QStringLiteral(" - ") +
                     (name.isEmpty() ? QStringLiteral("unbekannt") : name.first().toString());
        }
        vorher = id;
        const int von = t.fieldByName("ZeitVon").asInteger();
        z.von = core::MinutesToText(von / 60);
        const db::Field& bis = t.fieldByName("ZeitBis");
        if (!bis.isNull()) {
            z.offen = false;
            z.bis = core::MinutesToText(bis.asInteger() / 60);
            // The difference is taken in seconds before it is cut to minutes, so it can differ
            // from the two times shown: 8:00:50 to 9:00:10 is 3560 seconds and shows 59 minutes,
            // beside 8:00 and 9:00.
            z.zeit = core::MinutesToText((bis.asInteger() - von) / 60);
        }
        zeilen << z;
    }
    return zeilen;
}

}  // namespace vx::worktime
