#include "printforms/channel/TextFiles.h"

#include "core/records/UtilityRoutines.h"
#include "platform/ui/DialogService.h"
#include "printforms/engine/EngineState.h"

#include <QDir>
#include <QFileInfo>

namespace vx::printforms {

bool TextFiles::open(EngineState& s, const QString& title, const QString& folder) {
    QString name = s.PresetOutputFile;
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
        if (QFileInfo(name).suffix().isEmpty())
            name += QStringLiteral(".csv");
        lastChosen_ = name;
    }
    return openAt(name);
}

bool TextFiles::openAt(const QString& name) {
    fileName_ = name;
    if (file_.open(name))
        return true;
    ui::showError(QStringLiteral("Die Datei \"") + name +
                  QStringLiteral("\" konnte nicht angelegt werden!\n") + file_.errorString());
    return false;
}

void TextFiles::write(const QString& text) {
    // A character the code page lacks becomes "?", as the receiving programs expect.
    file_.write(text);
}

bool TextFiles::close(bool success) {
    if (!file_.isOpen())
        return !success;
    if (file_.finish(success))
        return true;
    if (success)
        ui::showError(QStringLiteral("Fehler beim Schreiben der Datei \"") + fileName_ +
                      QStringLiteral("\"!\n") + file_.errorString());
    return false;
}

}  // namespace vx::printforms
