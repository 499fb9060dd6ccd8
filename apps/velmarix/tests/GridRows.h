#pragma once

#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"

#include <QCoreApplication>
#include <QStringList>

namespace vx::test {

// The texts of a grid's rows as shown, each row's cells joined by '|', in the grid's order.
inline QStringList gridRowTexts(ui::DbGrid& grid) {
    QCoreApplication::processEvents();
    QStringList rows;
    ui::CursorModel* m = grid.cursorModel();
    for (int r = 0; m && r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c)
            cells << m->data(m->index(r, c), Qt::DisplayRole).toString();
        rows << cells.join(u'|');
    }
    return rows;
}

}  // namespace vx::test
