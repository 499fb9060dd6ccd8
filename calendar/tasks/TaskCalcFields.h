#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

namespace vx::db {
class Table;
}

namespace vx::calendar::tasks {

// What the shared calculated fields of every task list are computed from.
struct TaskCalcInput {
    int art = 1;
    int statusGruppe = 1;
    QDate datum, deadline;
    QDateTime statusDatum;
    std::optional<int> intervall;
};
struct TaskCalcResult {
    QString artIDa;
    std::optional<int> tage;
    QDate shownDate;    // the date the list shows, invalid when none
    QString datumGrid;  // in grid form: "14.12.2026  MO"
    QString reserve;
    std::optional<QTime> zeit;  // in grid form: the time of completion
    bool operator==(const TaskCalcResult&) const = default;
};
// `reserveSize`: the characters the reserve column holds (below 19 the short day texts).
TaskCalcResult AufgabeCalcFields(const TaskCalcInput& in, const QDate& today, bool gridForm,
                                 int reserveSize);

// "  3 Aufgaben", "  1 Aufgabe": the link column of a group row.
QString GroupCountText(int count);

// Reads the input from the task cursor's fields and writes the result into its calculated
// fields `ArtIDa`, `Tage`, `DatumGrid`, `Reserve` and, in grid form, `Zeit` (inside its
// calculation).
void applyTaskCalcFields(db::Table& t, const QDate& today, bool gridForm);

}  // namespace vx::calendar::tasks
