#pragma once

#include <QColor>

namespace vx::worktime {

// A report code's stored colour keeps its bytes in blue-green-red order (255 is red).
inline QColor codeColour(int farbe) {
    return QColor(farbe & 0xFF, (farbe >> 8) & 0xFF, (farbe >> 16) & 0xFF);
}
inline int codeColourValue(const QColor& c) {
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

}  // namespace vx::worktime
