#include "core/tools/AnsiTextFile.h"

#include "core/tools/ExportCoding.h"

namespace vx::core {

bool AnsiTextFile::open(const QString& path) {
    path_ = path;
    error_.clear();
    file_ = std::make_unique<QSaveFile>(path);
    if (file_->open(QIODevice::WriteOnly))
        return true;
    error_ = file_->errorString();
    file_.reset();
    return false;
}

bool AnsiTextFile::write(const QString& text) {
    if (!file_)
        return false;
    bool lossless = true;
    const QByteArray bytes = core::ToAnsiText(text, &lossless);
    if (file_->write(bytes) != bytes.size())
        error_ = file_->errorString();
    return lossless;
}

bool AnsiTextFile::finish(bool success) {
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

}  // namespace vx::core
