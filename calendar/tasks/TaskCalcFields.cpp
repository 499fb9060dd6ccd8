/*
 * Derives the display values of a task row. applyTaskCalcFields reads the cursor's fields into a
 * plain input, lets AufgabeCalcFields compute without touching the table, and writes back what
 * came out. Open and closed entries take different paths: open ones show their planned date and
 * count days, closed ones show when they ended. Values that stay empty are not written.
 */
#include "calendar/tasks/TaskCalcFields.h"

#include "calendar/tasks/TaskFields.h"
#include "core/tools/DateTools.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::calendar::tasks {

namespace {

QString weekdayLetters(const QDate& d) {
    static const char* const days[] = {"MO", "DI", "MI", "DO", "FR", "SA", "SO"};
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, hence the minus one. The date must be
    // valid, which the caller checks first.
    return QString::fromLatin1(days[d.dayOfWeek() - 1]);
}

}  // namespace

TaskCalcResult AufgabeCalcFields(const TaskCalcInput& in, const QDate& today, bool gridForm,
                                 int reserveSize) {
    TaskCalcResult r;
    r.artIDa = ArtLetter(in.art);
    const bool open = IsOpenGroup(in.statusGruppe);
    if (open) {
        if (!in.datum.isValid() && in.deadline.isValid())
            r.tage = int(today.daysTo(in.deadline));
        if (in.datum.isValid()) {
            r.shownDate = in.datum;
            // Before the planned date the span from plan to deadline counts, afterwards what is
            // left of it. Planned on the 12th and due on the 15th gives 3 on the 10th, 2 on the
            // 13th and -1 on the 16th.
            if (in.deadline.isValid())
                r.tage = int(today >= in.datum ? today.daysTo(in.deadline)
                                               : in.datum.daysTo(in.deadline));
        }
    } else if (in.art == 2 && in.datum.isValid()) {
        // A closed event shows its own date, not the moment its status changed; only without one
        // does it fall through to the status date.
        r.shownDate = in.datum;
    } else if (in.statusDatum.isValid()) {
        r.shownDate = in.statusDatum.date();
        if (gridForm)
            r.zeit = in.statusDatum.time();
    }
    if (r.shownDate.isValid())
        r.datumGrid = gridForm ? r.shownDate.toString(QStringLiteral("dd.MM.yyyy")) +
                                     QStringLiteral("  ") + weekdayLetters(r.shownDate)
                               : r.shownDate.toString(QStringLiteral("dd.MM.yyyy"));
    if (!in.intervall) {
        // This tests whether a day count exists, not its value, so a deadline of today (0) still
        // gets its text.
        if (r.tage && open)
            r.reserve = core::FormatTageAbstand(*r.tage, reserveSize < 19);
    } else if (*in.intervall == 0) {
        r.reserve = QStringLiteral("IMo");
    } else {
        // The sign picks the letter and the number is shown without it: -14 becomes "IE-14", 14
        // becomes "IP-14".
        r.reserve = QStringLiteral("I") + (*in.intervall < 0 ? u'E' : u'P') + u'-' +
                    QString::number(qAbs(*in.intervall));
    }
    return r;
}

QString GroupCountText(int count) {
    return QStringLiteral("  ") + QString::number(count) + QStringLiteral(" Aufgabe") +
           (count > 1 ? QStringLiteral("n") : QString());
}

void applyTaskCalcFields(db::Table& t, const QDate& today, bool gridForm) {
    TaskCalcInput in;
    in.art = t.fieldByName("Art").asInteger();
    in.statusGruppe = t.fieldByName("StatusGruppe").asInteger();
    in.datum = t.fieldByName("Datum").asDate();
    in.deadline = t.fieldByName("Deadline").asDate();
    in.statusDatum = t.fieldByName("StatusDatum").asDateTime();
    // An empty interval has to stay apart from 0, because 0 has a text of its own while empty
    // leaves the column to the day distance.
    if (const db::Field& i = t.fieldByName("Intervall"); !i.isNull())
        in.intervall = i.asInteger();
    db::Field& reserve = t.fieldByName("Reserve");
    const TaskCalcResult r = AufgabeCalcFields(in, today, gridForm, reserve.size());
    t.fieldByName("ArtIDa").setValue(r.artIDa);
    db::Field& tage = t.fieldByName("Tage");
    if (r.tage)
        tage.setValue(*r.tage);
    db::Field& datum = t.fieldByName("DatumGrid");
    if (r.shownDate.isValid())
        datum.setValue(datum.dataType() == db::FieldType::String ? QVariant(r.datumGrid)
                                                                 : QVariant(r.shownDate));
    if (!r.reserve.isEmpty())
        reserve.setValue(r.reserve);
    if (gridForm && r.zeit)
        t.fieldByName("Zeit").setValue(*r.zeit);
}

}  // namespace vx::calendar::tasks
