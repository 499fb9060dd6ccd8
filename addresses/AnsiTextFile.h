#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <memory>

namespace vx::addresses {

// The bytes of `text` in Windows-1252; each character the code page lacks becomes one "?".
QByteArray toAnsi(const QString& text);

// A text file for another program, written line by line: Windows-1252, CR LF, under a
// temporary name that becomes the file only when finish(true) is called, so that a stopped run
// leaves neither a partial file nor a changed older one.
class AnsiTextFile {
public:
    bool open(const QString& path);
    bool isOpen() const { return file_ != nullptr; }
    bool writeLine(const QString& line);
    // Puts the file in place when `complete`, else drops it; false when writing or renaming
    // failed (the file is dropped then too).
    bool finish(bool complete);
    QString path() const { return path_; }

private:
    std::unique_ptr<QSaveFile> file_;
    QString path_;
    bool failed_ = false;
};

}  // namespace vx::addresses
