#pragma once

#include "platform/ui/DbGrid.h"

#include <QPalette>

namespace vx::beleg {

// A row of a marking grid: marked white on blue, the others black on the hint colour.
inline ui::CellStyle markenStil(bool markiert, const QPalette& palette) {
    ui::CellStyle s;
    s.background = markiert ? QColor(Qt::blue) : palette.color(QPalette::ToolTipBase);
    s.foreground = markiert ? QColor(Qt::white) : QColor(Qt::black);
    return s;
}

}  // namespace vx::beleg
