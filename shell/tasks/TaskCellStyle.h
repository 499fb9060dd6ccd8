#pragma once

#include <QColor>
#include <QDate>

namespace vx::shell::tasks {

// What the colour of one desk cell depends on.
struct TaskCell {
    bool kindColumn = false;  // the column of the kind letter
    bool boldColumn = false;  // description and link: bold for changed rows in the own view
    int art = 1;
    int statusGruppe = 2;
    bool update = false;  // changed and not yet read
    bool read = false;    // StatusDatum set
    QDate datum, deadline;
    bool selected = false;
    bool ownView = false;
    bool doneView = false;
};

// Invalid colours keep the grid's own.
struct TaskCellColours {
    QColor background;
    QColor foreground;
    bool bold = false;
    bool operator==(const TaskCellColours&) const = default;
};

QColor TaskKindColour(int art);
TaskCellColours TaskCellStyle(const TaskCell& cell, const QDate& today);

}  // namespace vx::shell::tasks
