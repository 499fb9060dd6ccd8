/*
 * Measures text with font metrics built for the given device, so that a font sized in points
 * scales with its resolution, and rounds to the nearest dot: 103.5 becomes 104.
 */
#include "platform/print/DeviceFontMetrics.h"

#include <QFontMetricsF>
#include <cmath>

namespace vx::print {

int DeviceFontMetrics::textWidth(const QFont& font, const QString& text,
                                 const QPaintDevice* device) {
    // The advance is where the next text would start, not the inked width, so trailing spaces
    // count.
    return int(std::lround(QFontMetricsF(font, device).horizontalAdvance(text)));
}

int DeviceFontMetrics::ascent(const QFont& font, const QPaintDevice* device) {
    return int(std::lround(QFontMetricsF(font, device).ascent()));
}

int DeviceFontMetrics::descent(const QFont& font, const QPaintDevice* device) {
    return int(std::lround(QFontMetricsF(font, device).descent()));
}

}  // namespace vx::print
