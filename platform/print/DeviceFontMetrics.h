#pragma once

#include <QFont>
#include <QString>

class QPaintDevice;

namespace vx::print {

// Text measured with the device's own resolution and fonts, rounded to whole dots.
struct DeviceFontMetrics {
    static int textWidth(const QFont& font, const QString& text, const QPaintDevice* device);
    static int ascent(const QFont& font, const QPaintDevice* device);
    static int descent(const QFont& font, const QPaintDevice* device);
};

}  // namespace vx::print
