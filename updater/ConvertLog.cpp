/*
 * Writes the update log: open appends a header for the run, line adds to it and close ends it.
 */
#include "updater/ConvertLog.h"

#include "updater/UpdaterContext.h"

#include <QDateTime>
#include <QDir>

namespace vx::updater {

bool ConvertLog::open(const QString& programFolder, int startVersion) {
    // A QFile must not be renamed while open, so an earlier run's file is closed first.
    close();
    const QString path = QDir(programFolder).filePath(QStringLiteral("VXConvert.log"));
    file_.setFileName(path);
    // Asked before opening, which creates the file; afterwards the separator would be written into
    // a new log too.
    const bool existed = file_.exists();
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append)) {
        error_ = QStringLiteral("Fehler beim Zugriff auf Log-Datei \"") +
                 QDir::toNativeSeparators(path) + QStringLiteral("\".\nIO-Error ") +
                 QString::number(int(file_.error()));
        return false;
    }
    if (existed) {
        line({});
        line(QString(39, QLatin1Char('*')));
        line({});
    }
    const QDateTime now = QDateTime::currentDateTime();
    line(QStringLiteral("Datum / Zeit: ") + now.toString(QStringLiteral("dd.MM.yyyy")) +
         QStringLiteral(" / ") + now.toString(QStringLiteral("H:mm")));
    line(QStringLiteral("Ausgangsversion: ") + FormatVersion(startVersion));
    return true;
}

void ConvertLog::close() {
    if (file_.isOpen())
        file_.close();
}

void ConvertLog::line(const QString& text) {
    // Without an open log the text is dropped silently, so callers need not check.
    if (!file_.isOpen())
        return;
    file_.write(text.toUtf8() + QByteArrayLiteral("\r\n"));
    file_.flush();
}

}  // namespace vx::updater
