/*
 * Chooses the output file of a run, directs text to it or to a side file, and finally commits or
 * discards them together. Opening the main file makes it the current target, `select` changes that
 * target, and `write` follows it. `close` ends the run and resets the target to the main file.
 */
#include "printforms/channel/TextFiles.h"

#include "core/records/UtilityRoutines.h"
#include "platform/ui/DialogService.h"
#include "printforms/engine/EngineState.h"

#include <QDir>
#include <QFileInfo>

namespace vx::printforms {

bool TextFiles::open(EngineState& s, const QString& title, const QString& folder) {
    QString name = s.PresetOutputFile;
    // An existing preset file is used without asking only when overwriting is allowed; otherwise
    // the dialog opens.
    if (name.isEmpty() || (!s.PresetOverwrite && QFileInfo::exists(name))) {
        ui::FileRequest request;
        request.mode = ui::FileRequest::Mode::Save;
        request.caption = QStringLiteral("Velmarix Ausgabe ...");
        request.folder = folder;
        request.filter = QStringLiteral("Textdateien (*.csv)");
        // A name made from data stays a plain name inside the folder.
        request.fileName = !lastChosen_.isEmpty() ? lastChosen_
                           : !name.isEmpty()      ? name
                                             : core::cleanFileName(title) + QStringLiteral(".csv");
        request.profile = QStringLiteral("FormularAusgabe");
        const QStringList chosen = ui::dialogs().chooseFiles(request);
        if (chosen.isEmpty())
            return false;
        name = chosen.first();
        // "liste" becomes "liste.csv", while "liste.txt" keeps its own suffix.
        if (QFileInfo(name).suffix().isEmpty())
            name += QStringLiteral(".csv");
        lastChosen_ = name;
    }
    return openAt(name);
}

bool TextFiles::openAt(const QString& name) {
    // Set before the attempt, so `fileName` names this file even when it could not be created.
    fileName_ = name;
    current_ = 0;
    if (file_.open(name))
        return true;
    ui::showError(QStringLiteral("Die Datei \"") + name +
                  QStringLiteral("\" konnte nicht angelegt werden!\n") + file_.errorString());
    return false;
}

bool TextFiles::openSide(int index, const QString& path) {
    if (index < 1 || index > int(side_.size()))
        return false;
    // Side files count from 1 and the array from 0. Opening one does not make it the target; that
    // takes a call to `select`.
    core::AnsiTextFile& f = side_[index - 1];
    if (f.open(path))
        return true;
    ui::showError(QStringLiteral("Die Datei \"") + path +
                  QStringLiteral("\" konnte nicht angelegt werden!\n") + f.errorString());
    return false;
}

bool TextFiles::select(int index) {
    // The range tests must come before the access to `side_`, and a refused index leaves the
    // current target unchanged.
    if (index < 0 || index > int(side_.size()) || !(index == 0 ? file_ : side_[index - 1]).isOpen())
        return false;
    current_ = index;
    return true;
}

core::AnsiTextFile& TextFiles::current() {
    return current_ == 0 ? file_ : side_[current_ - 1];
}

void TextFiles::write(const QString& text) {
    // A character the code page lacks becomes "?", as the receiving programs expect.
    current().write(text);
}

bool TextFiles::finish(core::AnsiTextFile& file, bool success) {
    if (file.finish(success))
        return true;
    // A run that is being discarded fails here on purpose, so only a failure after a successful
    // run is shown.
    if (success)
        ui::showError(QStringLiteral("Fehler beim Schreiben der Datei \"") + file.path() +
                      QStringLiteral("\"!\n") + file.errorString());
    return false;
}

bool TextFiles::close(bool success) {
    current_ = 0;
    // Without a main file the side files are discarded whatever `success` says, and the result is
    // true only if the caller was not expecting output.
    if (!file_.isOpen()) {
        for (core::AnsiTextFile& f : side_)
            if (f.isOpen())
                f.finish(false);
        return !success;
    }
    // The main file comes last: when it is in place, its side files are too.
    bool written = true;
    // `finish` stands before `&& written` so that it runs for every open file. Once one fails, the
    // rest get false: if side file 1 cannot be written, side file 2 and the main file are
    // discarded.
    for (core::AnsiTextFile& f : side_)
        if (f.isOpen())
            written = finish(f, success && written) && written;
    return finish(file_, success && written) && written;
}

}  // namespace vx::printforms
