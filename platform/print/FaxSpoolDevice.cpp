/*
 * Renders a job into a temporary PDF and has an external converter turn it into the spool file. An
 * inner PdfDevice supplies the measures and the orientation only; the pages collect in this device
 * and go to PdfDevice::writePdf() in render(). The spool file must be set before start(), which
 * refuses the job without it or without an executable converter.
 */
#include "platform/print/FaxSpoolDevice.h"

#include "platform/print/InstalledPrinters.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace vx::print {

FaxSpoolDevice::FaxSpoolDevice()
    : converter_(QStandardPaths::findExecutable(QStringLiteral("pdftops"))) {}

QString FaxSpoolDevice::name() const {
    return faxSpoolDeviceName();
}

bool FaxSpoolDevice::prepare(const QString& title, bool landscape) {
    if (converter_.isEmpty() || !QFileInfo(converter_).isExecutable()) {
        setError(
            QStringLiteral("Für den Fax-Spooler fehlt das Programm pdftops "
                           "(Paket poppler-utils)!"));
        return false;
    }
    if (spool_.isEmpty()) {
        setError(QStringLiteral("Für den Fax-Spooler ist keine Spooler-Datei angegeben!"));
        return false;
    }
    // Sets the orientation the measures use.
    if (!pdf_.start(title, landscape))
        return false;
    // Closes the inner job at once, since a job left open would make the next start() fail. The
    // orientation stays set after the discard.
    pdf_.finish(FinishMode::Discard);
    return true;
}

bool FaxSpoolDevice::render(const QString& title, const std::vector<Page>& pages,
                            const QByteArray& raw) {
    Q_UNUSED(raw);
    QTemporaryDir dir;
    QString error;
    const QString pdf = dir.filePath(QStringLiteral("fax.pdf"));
    if (!dir.isValid() || !PdfDevice::writePdf(pdf, title, pages, &error)) {
        // writePdf() is not called when the directory is invalid, so an empty `error` means that
        // the directory has the text to show.
        setError(error.isEmpty() ? dir.errorString() : error);
        return false;
    }
    QProcess convert;
    convert.start(converter_, {pdf, spool_});
    // Waits without a time limit, because the PDF must exist until the converter has read it and
    // `dir` deletes it on return. A converter that cannot be started also ends up here, as the
    // wait then returns false.
    if (!convert.waitForFinished(-1) || convert.exitStatus() != QProcess::NormalExit ||
        convert.exitCode() != 0) {
        setError(QStringLiteral("Fehler beim Erstellen der Spooler-Datei \"") + spool_ +
                 QStringLiteral("\"!\n") + QString::fromLocal8Bit(convert.readAllStandardError()));
        return false;
    }
    return true;
}

}  // namespace vx::print
