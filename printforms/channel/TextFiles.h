#pragma once

#include "core/tools/AnsiTextFile.h"

#include <QString>
#include <array>

namespace vx::printforms {

struct EngineState;

// The text files of a text-file run: the main file and the side files a form writes beside it.
// Each is written under a temporary name and put in place only when the run succeeded, so a
// stopped export leaves no file under its name.
class TextFiles {
public:
    // The preset file when it may be written, else the save dialog's choice, proposed as the
    // last file chosen or the cleaned `title`. False when the dialog was cancelled or the file
    // could not be created (after the message why).
    bool open(EngineState& state, const QString& title, const QString& folder);
    // Opens `path` without asking: a file the program names. False after the message why not.
    bool openAt(const QString& path);
    bool isOpen() const { return file_.isOpen(); }
    // Opens side file `index` (1 or 2) under `path`; false after the message why not.
    bool openSide(int index, const QString& path);
    // Makes file `index` (0 the main file) the one written to; false when it is not open.
    bool select(int index);
    void write(const QString& text);
    void endLine() { write(QStringLiteral("\r\n")); }
    // Puts the files in place when `success`, else removes them. False when one could not be
    // written; the message says why. The main file goes in place only after its side files.
    bool close(bool success);
    // The file the last run wrote to, or chose.
    QString fileName() const { return fileName_; }

private:
    core::AnsiTextFile& current();
    static bool finish(core::AnsiTextFile& file, bool success);

    core::AnsiTextFile file_;
    std::array<core::AnsiTextFile, 2> side_;
    int current_ = 0;
    QString fileName_;
    QString lastChosen_;
};

}  // namespace vx::printforms
