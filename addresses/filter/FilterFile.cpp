/*
 * Stores filter lines as an ANSI text file with CR LF endings and reads them back, with the Save
 * and Load functions passing straight through to the general line functions.
 */
#include "addresses/filter/FilterFile.h"

#include "core/tools/ExportCoding.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace vx::addresses {

bool writeAnsiLines(const QString& path, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += core::ToAnsiText(line);
        bytes += "\r\n";
    }
    // A failed write leaves the file that was there.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The new content replaces the old file at commit, so a short write ends before that.
    return file.write(bytes) == bytes.size() && file.commit();
}

std::optional<QStringList> readAnsiLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // Bytes that are not valid UTF-8, such as a lone windows-1252 ü (FC), are decoded again as
    // windows-1252.
    if (utf8.hasError())
        text = QStringDecoder("windows-1252").decode(bytes);
    // Empty content gives one empty piece here, which is removed below, so the result is an empty
    // list.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // The ending of the last line leaves an empty piece behind.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool SaveFilterFile(const QString& path, const QStringList& lines) {
    return writeAnsiLines(path, lines);
}

std::optional<QStringList> LoadFilterFile(const QString& path) {
    return readAnsiLines(path);
}

}  // namespace vx::addresses
