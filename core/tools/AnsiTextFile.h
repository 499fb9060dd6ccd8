#pragma once

#include <QSaveFile>
#include <QString>
#include <memory>

namespace vx::core {

// A text file for an outside program: Windows-1252 with CR LF line ends, written under a
// temporary name and put in place only when the run succeeded, so a stopped export leaves no
// file and keeps an older one.
class AnsiTextFile {
public:
    bool open(const QString& path);
    bool isOpen() const { return file_ != nullptr; }
    // False when a character had no place in Windows-1252 and became "?": the caller names the
    // record and field in the job's log.
    bool write(const QString& text);
    bool writeLine(const QString& line) { return write(line + QStringLiteral("\r\n")); }
    // Puts the file in place when `success`, else drops it. False when the file could not be
    // written or renamed.
    bool finish(bool success);
    QString errorString() const { return error_; }
    bool failed() const { return !error_.isEmpty(); }
    QString path() const { return path_; }

private:
    std::unique_ptr<QSaveFile> file_;
    QString error_;
    QString path_;
};

}  // namespace vx::core
