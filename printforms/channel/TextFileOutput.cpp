#include "printforms/channel/TextFileOutput.h"

#include <QStringEncoder>

namespace vx::printforms {

bool TextFileOutput::open(const QString& path) {
    file_ = std::make_unique<QSaveFile>(path);
    if (file_->open(QIODevice::WriteOnly))
        return true;
    error_ = file_->errorString();
    file_.reset();
    return false;
}

bool TextFileOutput::write(const QString& text) {
    if (!file_)
        return false;
    bool lossless = true;
    QStringEncoder whole("windows-1252");
    QByteArray bytes = whole.encode(text);
    if (whole.hasError() || (bytes.contains('\x1a') && !text.contains(QChar(0x1a)))) {
        // Again character by character, so each one that does not fit becomes one "?". An
        // encoder stays failed after its first error: each character gets a fresh one.
        bytes.clear();
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            QStringEncoder encoder("windows-1252");
            const QByteArray one = encoder.encode(QStringView(text).mid(i, n));
            const bool fits = !encoder.hasError() && !one.isEmpty() && one != "\x1a";
            bytes += fits ? one : QByteArray("?");
            lossless = lossless && fits;
            i += n - 1;
        }
    }
    if (file_->write(bytes) != bytes.size())
        error_ = file_->errorString();
    return lossless;
}

bool TextFileOutput::finish(bool success) {
    if (!file_)
        return false;
    std::unique_ptr<QSaveFile> file = std::move(file_);
    if (!success || !error_.isEmpty()) {
        file->cancelWriting();
        file->commit();  // removes the temporary file
        return false;
    }
    if (file->commit())
        return true;
    error_ = file->errorString();
    return false;
}

}  // namespace vx::printforms
