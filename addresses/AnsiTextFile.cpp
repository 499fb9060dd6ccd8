/*
 * Encodes lines and writes them through a QSaveFile: open() creates it, writeLine() appends, and
 * finish() settles whether the target is replaced, with failed_ carrying any write error that far.
 */
#include "addresses/AnsiTextFile.h"

#include <QStringEncoder>

namespace vx::addresses {

QByteArray toAnsi(const QString& text) {
    QStringEncoder whole("windows-1252");
    QByteArray bytes = whole.encode(text);
    // A 0x1a byte that the text itself does not contain counts as a lost character, even when the
    // encoder reports no error.
    if (!whole.hasError() && !(bytes.contains('\x1a') && !text.contains(QChar(0x1a))))
        return bytes;
    // Again character by character: an encoder stays failed after its first error.
    bytes.clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is encoded as one unit, so it gives one "?" and not two.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QStringEncoder one("windows-1252");
        const QByteArray b = one.encode(QStringView(text).mid(i, n));
        const bool fits =
            !one.hasError() && !b.isEmpty() && (b != "\x1a" || text[i] == QChar(0x1a));
        bytes += fits ? b : QByteArray("?");
        i += n - 1;
    }
    return bytes;
}

bool AnsiTextFile::open(const QString& path) {
    path_ = path;
    failed_ = false;
    file_ = std::make_unique<QSaveFile>(path);
    if (file_->open(QIODevice::WriteOnly))
        return true;
    file_.reset();
    return false;
}

bool AnsiTextFile::writeLine(const QString& line) {
    if (!file_)
        return false;
    const QByteArray bytes = toAnsi(line) + "\r\n";
    // failed_ stays set after a short write, so later lines return false too.
    if (file_->write(bytes) != bytes.size())
        failed_ = true;
    return !failed_;
}

bool AnsiTextFile::finish(bool complete) {
    if (!file_)
        return false;
    // Moving file_ out ends the open state on every path; a second finish() returns false.
    std::unique_ptr<QSaveFile> file = std::move(file_);
    if (!complete || failed_) {
        file->cancelWriting();
        file->commit();  // removes the temporary file
        return false;
    }
    return file->commit();
}

}  // namespace vx::addresses
