/*
 * Prints a finished job on a queue in one of two ways: page lists are replayed with QPainter onto
 * a QPrinter, raw bytes go through libcups. Font measures and page geometry come from that same
 * QPrinter, so a layout made while the job is open fits the printed page. prepare() therefore sets
 * the orientation and margins before anything is drawn, and render() sees the job when it is
 * finished for printing. Without VX_HAVE_CUPS the device reports no raw support and the base class
 * turns raw writes away.
 */
#include "platform/print/CupsDevice.h"

#include "platform/print/DeviceFontMetrics.h"

#include <QPainter>

#ifdef VX_HAVE_CUPS
#include <cups/cups.h>
#endif

namespace vx::print {

namespace {

QString startFailedText(const QString& queue) {
    return QStringLiteral("Der Drucker \"%1\" kann nicht angesprochen werden!").arg(queue);
}

}  // namespace

CupsDevice::CupsDevice(const QString& queue) : queue_(queue), printer_(QPrinter::HighResolution) {
    printer_.setPrinterName(queue);
    printer_.setFullPage(false);
    printer_.setPageMargins(printer_.pageLayout().minimumMargins(), QPageLayout::Millimeter);
}

DeviceMetrics CupsDevice::metrics() const {
    DeviceMetrics m;
    m.dpiX = printer_.resolution();
    m.dpiY = printer_.resolution();
    const QPageLayout layout = printer_.pageLayout();
    const QRect paint = layout.paintRectPixels(m.dpiX);
    const QRect full = layout.fullRectPixels(m.dpiX);
    m.printable = paint.size();
    // QRect::right() and bottom() lie one dot inside the edge, but both rectangles share that
    // offset, so the differences are exact. With a full width of 0 to 4959 and a paint width of
    // 118 to 4841, the left and right strips are 118 dots each.
    m.unprintable = QMargins(paint.left() - full.left(), paint.top() - full.top(),
                             full.right() - paint.right(), full.bottom() - paint.bottom());
    return m;
}

int CupsDevice::textWidth(const QFont& font, const QString& text) const {
    return DeviceFontMetrics::textWidth(font, text, &printer_);
}

int CupsDevice::ascent(const QFont& font) const {
    return DeviceFontMetrics::ascent(font, &printer_);
}

int CupsDevice::descent(const QFont& font) const {
    return DeviceFontMetrics::descent(font, &printer_);
}

bool CupsDevice::supportsRaw() const {
#ifdef VX_HAVE_CUPS
    return true;
#else
    return false;
#endif
}

bool CupsDevice::prepare(const QString& title, bool landscape) {
    printer_.setDocName(title);
    printer_.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Set after the orientation, because the minimum margins are read from the layout as it is now
    // turned.
    printer_.setPageMargins(printer_.pageLayout().minimumMargins(), QPageLayout::Millimeter);
    return true;
}

bool CupsDevice::render(const QString& title, const std::vector<Page>& pages,
                        const QByteArray& raw) {
    // Raw bytes win over drawing: in a job that holds both, the drawn pages are not printed.
    if (!raw.isEmpty())
        return sendRaw(title, raw);
    return renderPages(title, pages);
}

bool CupsDevice::renderPages(const QString& title, const std::vector<Page>& pages) {
    printer_.setDocName(title);
    QPainter painter;
    if (!painter.begin(&printer_)) {
        setError(startFailedText(queue_));
        return false;
    }
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // begin() has already opened the first page, so a break is needed only between pages:
        // three pages take two newPage() calls.
        if (i > 0)
            printer_.newPage();
        replayPage(painter, pages[i]);
    }
    return painter.end();
}

bool CupsDevice::sendRaw(const QString& title, const QByteArray& raw) {
#ifdef VX_HAVE_CUPS
    const QByteArray queue = queue_.toUtf8();
    const int job =
        cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), title.toUtf8().constData(), 0, nullptr);
    // Job id 0 means that no job was created, so there is nothing to cancel here, unlike in the
    // failure branch further down.
    if (job == 0) {
        setError(QString::fromUtf8(cupsLastErrorString()));
        return false;
    }
    // The chain keeps the order libcups needs (start, write, finish) and stops at the first step
    // that fails. The raw format keeps filters off the bytes, and the final 1 marks this as the
    // last document of the job.
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), job, "raw", CUPS_FORMAT_RAW, 1) !=
            HTTP_STATUS_CONTINUE ||
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, raw.constData(), std::size_t(raw.size())) !=
            HTTP_STATUS_CONTINUE ||
        cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData()) != IPP_STATUS_OK) {
        // The text is fetched before the cancel, which is a request of its own and may replace the
        // last error.
        setError(QString::fromUtf8(cupsLastErrorString()));
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), job, 0);
        return false;
    }
    return true;
#else
    Q_UNUSED(title);
    Q_UNUSED(raw);
    setError(noDirectPrintText());
    return false;
#endif
}

}  // namespace vx::print
