#include "shell/tasks/TaskRange.h"

#include "shell/tasks/TaskKinds.h"

#include <QDateTime>

namespace vx::shell::tasks {

namespace {

// Day 1.0 of the old day count: the lowest deadline a limited view takes in.
const QDateTime kFirstDeadline(QDate(1899, 12, 31), QTime(0, 0));

QVariant owner(const TaskViewChoice& c, int employee) {
    return c.view == TaskView::Allgemeine ? QVariant() : QVariant(employee);
}

}  // namespace

TaskRange TaskViewRange(const TaskViewChoice& c, int employee, int mandant, const QDate& today) {
    TaskRange r;
    const int status = c.erledigte ? kStatusErledigt : kStatusAktiv;
    if (c.view == TaskView::Nachfassen) {
        r.index = QStringLiteral("ArtIdx");
        r.start = {int(Nachfassen), mandant, status};
    } else {
        r.index = QStringLiteral("BenutzerIdx");
        r.start = {owner(c, employee), status};
    }
    r.end = r.start;
    if (!c.erledigte && c.limit) {
        // Deadlines carry a time: the end is the start of the first day no longer shown.
        r.start << kFirstDeadline;
        r.end << QDateTime(today.addDays(c.tage), QTime(0, 0));
        r.endExclusive = true;
    }
    return r;
}

TaskRange OwnActiveRange(int employee, int days, const QDate& today) {
    return TaskViewRange({TaskView::Eigene, false, true, days}, employee, 0, today);
}

QVariantList TaskReselectKey(const TaskViewChoice& c, int employee, int mandant,
                             const QDateTime& deadline, int position) {
    const int status = c.erledigte ? kStatusErledigt : kStatusAktiv;
    if (c.view == TaskView::Nachfassen)
        return {int(Nachfassen), mandant, status, deadline, position};
    return {owner(c, employee), status, deadline, position};
}

}  // namespace vx::shell::tasks
