#pragma once

#include "platform/print/PageModel.h"

#include <QMargins>
#include <QSize>

namespace vx::print {

// Geometry of a device in its dots: the origin is the corner of the printable area.
struct DeviceMetrics {
    int dpiX = 0;
    int dpiY = 0;
    QSize printable;       // width and height of the printable area
    QMargins unprintable;  // the four strips the device cannot print on
};

enum class FinishMode { Print, Discard };

// Where a job's position stands, so that a failed run can take back only its own output.
struct JobMark {
    std::size_t pages = 0;
    std::size_t items = 0;
    qsizetype rawBytes = 0;
};

// A printer-like device. Drawing goes into display lists; the device itself sees the job only
// when it is finished for printing, so a discard is exact and measures never depend on a
// started device. Text is measured on the device and drawn at its baseline.
class PrintDevice {
public:
    virtual ~PrintDevice() = default;
    PrintDevice(const PrintDevice&) = delete;
    PrintDevice& operator=(const PrintDevice&) = delete;

    virtual QString name() const = 0;
    // In the orientation of the open job, or of the last one.
    virtual DeviceMetrics metrics() const = 0;
    virtual int textWidth(const QFont& font, const QString& text) const = 0;
    virtual int ascent(const QFont& font) const = 0;
    virtual int descent(const QFont& font) const = 0;
    int fontHeight(const QFont& font) const { return ascent(font) + descent(font); }
    // Whether raw bytes reach the device unchanged.
    virtual bool supportsRaw() const { return false; }

    // Opens a job with its first page; false while a job is open or when the device refuses.
    bool start(const QString& title, bool landscape);
    void newPage();
    // `angle` turns the text counter-clockwise about the baseline's start, in tenths of a degree.
    void drawText(QPoint baseline, const QString& text, const QFont& font,
                  const QColor& color = Qt::black, int angle = 0);
    void drawLine(const QLine& line, const QPen& pen = QPen(Qt::black));
    void drawRect(const QRect& rect, const QPen& pen = QPen(Qt::black),
                  const QBrush& brush = Qt::NoBrush);
    void drawImage(const QRect& target, const QImage& image);
    // False, with errorText() set, on a device that takes no raw bytes.
    bool writeRaw(const QByteArray& bytes);
    // Print hands the job to the device; Discard drops it. False when the device failed or the
    // user cancelled (errorText() empty); the job is closed either way.
    bool finish(FinishMode mode);

    JobMark mark() const;
    // Takes back everything drawn after `mark` in the open job.
    void rollBack(const JobMark& mark);

    bool isActive() const { return active_; }
    const QString& title() const { return title_; }
    bool landscape() const { return landscape_; }
    const std::vector<Page>& pages() const { return pages_; }
    const QByteArray& rawBytes() const { return raw_; }
    const QString& errorText() const { return error_; }

    static QString noDirectPrintText();

protected:
    PrintDevice() = default;
    // Called by start() before the first page; a device sets its orientation here.
    virtual bool prepare(const QString& title, bool landscape);
    virtual bool render(const QString& title, const std::vector<Page>& pages,
                        const QByteArray& raw) = 0;
    void setError(const QString& text) { error_ = text; }

private:
    Page& current();

    bool active_ = false;
    bool landscape_ = false;
    QString title_;
    std::vector<Page> pages_;
    QByteArray raw_;
    QString error_;
};

}  // namespace vx::print
