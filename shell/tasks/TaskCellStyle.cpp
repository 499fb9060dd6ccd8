/*
 * Derives the colours and bold type of one desk cell from the values in TaskCell, without reading
 * any table. The kind column is coloured by task kind and returns early; other cells are coloured
 * by how their date compares with today, unless the done view is shown.
 */
#include "shell/tasks/TaskCellStyle.h"

namespace vx::shell::tasks {

QColor TaskKindColour(int art) {
    switch (art) {
        case 0:
            return {0, 128, 128};
        case 1:
            return {255, 0, 0};
        case 2:
            return {0, 128, 0};
        case 3:
            return {0, 0, 128};
        case 4:
            return {128, 0, 128};
        default:
            return {};
    }
}

TaskCellColours TaskCellStyle(const TaskCell& cell, const QDate& today) {
    TaskCellColours c;
    c.bold = cell.ownView && !cell.doneView && cell.update && cell.boldColumn;
    if (cell.kindColumn) {
        const QColor kind = TaskKindColour(cell.art);
        // With a status group of 5 or more, or an unknown kind, the cell keeps the grid's colours
        // and only the bold flag set above.
        if (cell.statusGruppe < 5 && kind.isValid()) {
            if (cell.read) {
                c.background = Qt::white;
                c.foreground = kind;
                c.bold = true;
            } else {
                c.background = kind;
                c.foreground = Qt::white;
            }
        }
        return c;
    }
    if (cell.doneView)
        return c;
    // The deadline counts only when the task has no valid date of its own.
    const QDate x = cell.datum.isValid() ? cell.datum : cell.deadline;
    if (!x.isValid())
        return c;
    // With today 10 May, 9 May gives -1 (red), 10 May 0 and 11 May 1 (green).
    const int order = x < today ? -1 : (x == today ? 0 : 1);
    if (cell.selected) {
        c.foreground = Qt::black;
        if (order < 0) {
            c.background = QColor(255, 0, 0);
            c.foreground = Qt::white;
        } else {
            c.background = order == 0 ? QColor(255, 255, 0) : QColor(0, 255, 0);
        }
    } else {
        c.foreground =
            order < 0 ? QColor(255, 0, 0) : (order == 0 ? QColor(0, 0, 255) : QColor(0, 128, 0));
    }
    return c;
}

}  // namespace vx::shell::tasks
