/*
 * Writes a job's pages into an A4 PDF file and measures text for it beforehand. A second PDF
 * writer on a memory buffer serves only as the measuring device, at the same resolution as the
 * real output, so measured and drawn text agree. render() settles the file name and passes the
 * pages to writePdf(), which needs no device object and so serves other devices too.
 */
#include "platform/print/PdfDevice.h"

#include "platform/print/DeviceFontMetrics.h"
#include "platform/print/FreeFileName.h"
#include "platform/ui/DialogService.h"

#include <QPainter>
#include <QSaveFile>

namespace vx::print {

QString PdfDevice::deviceName() {
    return QStringLiteral("Velmarix PDF");
}

// The writer keeps a pointer to the buffer, so the buffer has to stay declared before it: built
// first, destroyed last.
PdfDevice::PdfDevice() : measure_(&measureBuffer_) {
    measure_.setResolution(Resolution);
    measure_.setPageLayout(layout(false));
}

QPageLayout PdfDevice::layout(bool landscape) {
    return QPageLayout(QPageSize(QPageSize::A4),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

DeviceMetrics PdfDevice::metrics() const {
    DeviceMetrics m;
    m.dpiX = Resolution;
    m.dpiY = Resolution;
    // The layout has no margins, so the full sheet is printable and the strips keep their default
    // of zero. A4 comes to roughly 4960 by 7016 dots, with the sides swapped in landscape.
    m.printable = layout(landscapeNow_).fullRectPixels(Resolution).size();
    return m;
}

int PdfDevice::textWidth(const QFont& font, const QString& text) const {
    return DeviceFontMetrics::textWidth(font, text, &measure_);
}

int PdfDevice::ascent(const QFont& font) const {
    return DeviceFontMetrics::ascent(font, &measure_);
}

int PdfDevice::descent(const QFont& font) const {
    return DeviceFontMetrics::descent(font, &measure_);
}

bool PdfDevice::prepare(const QString& title, bool landscape) {
    Q_UNUSED(title);
    landscapeNow_ = landscape;
    return true;
}

QString PdfDevice::chooseFile() {
    // Taking the target also empties it, so a name set for one job cannot slip into the next,
    // which asks in the dialog again. Only this preset name is moved aside when taken; a name
    // chosen in the dialog is used as it is.
    if (!target_.isEmpty())
        return freeFileName(std::exchange(target_, QString()));
    ui::FileRequest request;
    request.mode = ui::FileRequest::Mode::Save;
    request.fileName = suggested_;
    request.filter = QStringLiteral("PDF-Dateien (*.pdf)");
    request.profile = QStringLiteral("PDF");
    const QStringList chosen = ui::dialogs().chooseFiles(request);
    return chosen.isEmpty() ? QString() : chosen.first();
}

bool PdfDevice::writePdf(const QString& path, const QString& title, const std::vector<Page>& pages,
                         QString* error) {
    // Nothing appears under `path` until commit(), so a failure on the way leaves a file already
    // there as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    {
        // The inner scope ends the writer before commit(), so that the PDF is complete when the
        // file is moved in place.
        QPdfWriter writer(&file);
        writer.setResolution(Resolution);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Velmarix"));
        // One layout serves the whole document: the first page decides the orientation, and an
        // empty job gets portrait.
        writer.setPageLayout(layout(!pages.empty() && pages.front().landscape));
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            *error = file.errorString();
            return false;
        }
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (i > 0)
                writer.newPage();
            replayPage(painter, pages[i]);
        }
        painter.end();
    }
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

bool PdfDevice::render(const QString& title, const std::vector<Page>& pages,
                       const QByteArray& raw) {
    Q_UNUSED(raw);
    // Cleared first, so that after a cancelled or failed job writtenFile() does not still name the
    // file of an earlier one.
    written_.clear();
    // An empty path means the dialog was cancelled. No error is set then, which is how the caller
    // tells a cancel from a failure.
    const QString path = chooseFile();
    if (path.isEmpty())
        return false;
    QString error;
    if (!writePdf(path, title, pages, &error)) {
        setError(error);
        return false;
    }
    written_ = path;
    return true;
}

}  // namespace vx::print
