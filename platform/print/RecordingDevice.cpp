/*
 * Keeps finished jobs in memory and answers measures from fixed numbers, so results do not depend
 * on installed fonts. A failure can be planned for the next start or print; it is reported through
 * the same error path as a real one and then forgotten. Discarded jobs never reach render() and so
 * are not recorded.
 */
#include "platform/print/RecordingDevice.h"

namespace vx::print {

RecordingDevice::RecordingDevice() : RecordingDevice(QStringLiteral("Testdrucker")) {}

RecordingDevice::RecordingDevice(QString name) : name_(std::move(name)) {
    metrics_.dpiX = 254;
    metrics_.dpiY = 254;
    // With the strips this makes 2100 by 2970 dots, or 210 by 297 mm at 10 dots a millimetre.
    metrics_.printable = QSize(2000, 2870);
    metrics_.unprintable = QMargins(50, 50, 50, 50);
}

DeviceMetrics RecordingDevice::metrics() const {
    if (!landscapeNow_)
        return metrics_;
    // Turned a quarter to the left: the left strip becomes the bottom one.
    DeviceMetrics turned = metrics_;
    std::swap(turned.dpiX, turned.dpiY);
    turned.printable.transpose();
    const QMargins& m = metrics_.unprintable;
    // QMargins takes left, top, right, bottom. Strips of 10, 20, 30, 40 in that order become 20,
    // 30, 40, 10.
    turned.unprintable = QMargins(m.top(), m.right(), m.bottom(), m.left());
    return turned;
}

int RecordingDevice::textWidth(const QFont& font, const QString& text) const {
    Q_UNUSED(font);
    // size() counts UTF-16 units: "abc" is 30 dots wide by default, and a character outside the
    // basic plane counts twice.
    return int(text.size()) * font_.charWidth;
}

int RecordingDevice::ascent(const QFont& font) const {
    Q_UNUSED(font);
    return font_.ascent;
}

int RecordingDevice::descent(const QFont& font) const {
    Q_UNUSED(font);
    return font_.descent;
}

bool RecordingDevice::prepare(const QString& title, bool landscape) {
    Q_UNUSED(title);
    if (!startError_.isEmpty()) {
        setError(startError_);
        // Cleared once reported, so only one start fails and the next goes through.
        startError_.clear();
        return false;
    }
    landscapeNow_ = landscape;
    return true;
}

bool RecordingDevice::render(const QString& title, const std::vector<Page>& pages,
                             const QByteArray& raw) {
    if (!printError_.isEmpty()) {
        setError(printError_);
        printError_.clear();
        return false;
    }
    // landscape() still holds the value given to start(), since finish() does not reset it.
    printed_.push_back(Job{title, landscape(), pages, raw});
    return true;
}

QStringList RecordingDevice::texts(std::size_t job, std::size_t page) const {
    QStringList out;
    // A job or page number out of range gives an empty list, the same as a page without text.
    if (job >= printed_.size() || page >= printed_[job].pages.size())
        return out;
    for (const PageItem& item : printed_[job].pages[page].items)
        if (const auto* text = std::get_if<TextItem>(&item))
            out << text->text;
    return out;
}

}  // namespace vx::print
