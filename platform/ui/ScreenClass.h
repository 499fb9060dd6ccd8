#pragma once

#include <QList>
#include <QString>

namespace vx::ui {

// Screen class of the workstation: 0 for 96 logical dots per inch (and any unknown value),
// 1 for 120. It picks the column layout files and the large-font column fitting.
int screenDpiMode(int logicalDpi);

// The class chosen at start (0 until set).
int screenDpi();
void setScreenDpi(int mode);
// "0" or "1", part of the layout file names.
QString screenDpiDigit();

// New column widths for a grid on a 120-dpi screen; at other classes the widths stay.
// `flexible` is the column that takes the rest, -1 for none (then all widths grow by 1.2).
QList<int> fitGridColumnWidths(const QList<int>& widths, int gridWidth, int flexible,
                               bool indicator, int dpiMode);

}  // namespace vx::ui
