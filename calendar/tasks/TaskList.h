#pragma once

#include <QColor>
#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>

namespace vx::db {
class Table;
}

namespace vx::calendar::tasks {

// Which tasks the tasks-of-a-record window lists. The defaults match no task.
struct AufgabenFilter {
    int mandantId = -1;
    int linkTable = -1;
    // The record's key; in document mode the document number.
    int linkId = -1;
    QString linkIDa = QStringLiteral("X");
    // The record's document group; in document mode the referred document group.
    int linkGruppeId = -1;
    int linkBarcode = -1;
    // Above 0: the tasks of that group.
    int gruppeId = -1;
    // 0 or above: that employee's active tasks, 0 the ones without employee.
    int benutzerId = -1;
    // 1: the tasks that refer to a document.
    int modus = 0;
    QString headline;
};
void ClearAufgabenLink(AufgabenFilter& f);

// The index and the range a filter lists by.
struct TaskListRange {
    QString index;
    QVariantList key;
};
TaskListRange TaskListRangeOf(const AufgabenFilter& f);
// Ranges `t` (any task cursor) to the filter's tasks; the index changes only when it differs.
void applyTaskListRange(db::Table& t, const AufgabenFilter& f);

// The colours of a row of a task list; invalid ones keep the grid's.
struct TaskListColours {
    QColor background, foreground;
    bool operator==(const TaskListColours&) const = default;
};
// The kind letter's cell of an open task.
TaskListColours KindCellColours(int art, int statusGruppe);
// The other cells: in preparation, or active by its planned date (else its deadline).
TaskListColours DateCellColours(int statusGruppe, const std::optional<QDate>& datum,
                                const std::optional<QDate>& deadline, const QDate& heute,
                                bool selected);

}  // namespace vx::calendar::tasks
