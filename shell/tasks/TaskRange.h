#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

namespace vx::shell::tasks {

enum class TaskView { Eigene, Allgemeine, Nachfassen };

// What the desk's view buttons and limit choose.
struct TaskViewChoice {
    TaskView view = TaskView::Eigene;
    bool erledigte = false;  // "Erledigte" down, else "Aktive"
    bool limit = true;       // CheckBoxLimit
    int tage = 1;            // EditAnzeige
    bool operator==(const TaskViewChoice&) const = default;
};

// An index with a range on it; the end is exclusive when told.
struct TaskRange {
    QString index;
    QVariantList start, end;
    bool endExclusive = false;
    bool operator==(const TaskRange&) const = default;
};

// The range of a view: employee (null for the general tasks) or kind 4 of the client, the
// state, and with the limit the deadlines before today + days.
TaskRange TaskViewRange(const TaskViewChoice& c, int employee, int mandant, const QDate& today);

// The deadline range of an employee's active tasks up to today + days - 1 (the print list).
TaskRange OwnActiveRange(int employee, int days, const QDate& today);

// The key a refreshed view is positioned near: the remembered deadline and position within
// the view's employee (null for the general tasks) or the client's follow-ups.
QVariantList TaskReselectKey(const TaskViewChoice& c, int employee, int mandant,
                             const QDateTime& deadline, int position);

}  // namespace vx::shell::tasks
