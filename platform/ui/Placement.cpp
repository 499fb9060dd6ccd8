/*
 * Computes the corner at which a form opens, one axis at a time, from the control or the screen.
 * The switch and the last result are process-wide, shared by all callers.
 */
#include "platform/ui/Placement.h"

namespace vx::ui {

namespace {
bool& nearControl() {
    static bool on = true;
    return on;
}
QPoint& placed() {
    static QPoint p;
    return p;
}

// Centred on [start, start+length), kept within [lo, lo+room).
int centredWithin(int start, int length, int size, int lo, int room) {
    // For a control at 1800 of width 100, a form of 400 and a screen from 0 to 1920, the centred
    // 1650 would end at 2050, so it becomes 1520.
    int pos = start + length / 2 - size / 2;
    if (pos + size > lo + room)
        pos = lo + room - size;
    // Tested last, so a form larger than the screen keeps its left or top edge visible.
    if (pos < lo)
        pos = lo;
    return pos;
}
}  // namespace

bool placeNearControl() {
    return nearControl();
}

void setPlaceNearControl(bool on) {
    nearControl() = on;
}

QPoint lastPlacement() {
    return placed();
}

QPoint placeNear(const QSize& formSize, const std::optional<QRect>& control, const QRect& screen) {
    QPoint p;
    if (nearControl() && control) {
        p.setX(centredWithin(control->left(), control->width(), formSize.width(), screen.left(),
                             screen.width()));
        p.setY(centredWithin(control->top(), control->height(), formSize.height(), screen.top(),
                             screen.height()));
    } else {
        p.setX(screen.left() + screen.width() / 2 - formSize.width() / 2);
        p.setY(screen.top() + screen.height() / 2 - formSize.height() / 2);
    }
    placed() = p;
    return p;
}

}  // namespace vx::ui
