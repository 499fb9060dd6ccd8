#include "printforms/graphics/CalendarGeometry.h"

#include <cmath>

namespace vx::printforms {

namespace {

// Halves to the even neighbour, as the processor rounds.
int roundEven(double value) {
    return int(std::nearbyint(value));
}

}  // namespace

CalendarGeometry calendarGeometry(const CalendarSettings& s, int dpiX, int dpiY) {
    const int k = s.weekNumbers ? 1 : 0;
    CalendarGeometry g;
    g.monthWidth = s.perRow > 0 ? s.width / s.perRow : 0;
    g.dayWidth = roundEven(g.monthWidth / (1.25 * k + 7.5));
    g.margin = (g.monthWidth - (k + 7) * g.dayWidth) / (k + 2);
    g.weekOffset = (k + 1) * g.margin;
    g.fontHeight = dpiX > 0 ? roundEven(double(g.monthWidth) * dpiY / dpiX / 10 + 1.5 * k) : 0;
    g.rowHeight = roundEven(g.fontHeight * 8.5);
    g.penWidth = g.margin / 7;
    g.bandHeight = roundEven(2.2 * g.fontHeight);
    return g;
}

int calendarLine(const QDate& day) {
    // The first week is line 1; every Sunday before the day starts a new line.
    const int firstColumn = QDate(day.year(), day.month(), 1).dayOfWeek();
    return (day.day() - 1 + firstColumn - 1) / 7 + 1;
}

}  // namespace vx::printforms
