#pragma once

#include "core/tools/AnsiTextFile.h"

#include <QString>

namespace vx::printforms {

struct EngineState;

// The main text file of a text-file run. It is written under a temporary name and put in
// place only when the run succeeded, so a stopped export leaves no file under its name.
class TextFiles {
public:
    // The preset file when it may be written, else the save dialog's choice, proposed as the
    // last file chosen or the cleaned `title`. False when the dialog was cancelled or the file
    // could not be created (after the message why).
    bool open(EngineState& state, const QString& title, const QString& folder);
    // Opens `path` without asking: a file the program names. False after the message why not.
    bool openAt(const QString& path);
    bool isOpen() const { return file_.isOpen(); }
    void write(const QString& text);
    void endLine() { write(QStringLiteral("\r\n")); }
    // Puts the file in place when `success`, else removes it. False when it could not be
    // written; the message says why.
    bool close(bool success);
    // The file the last run wrote to, or chose.
    QString fileName() const { return fileName_; }

private:
    core::AnsiTextFile file_;
    QString fileName_;
    QString lastChosen_;
};

}  // namespace vx::printforms
