/*
 * Reads and writes single keys in the ini files of two channels. At most one file is loaded at a
 * time: file_ holds it and openChannel_ names its channel, with 0 for none. IniVariable checks the
 * key, lets open() load the file when needed and then reads or writes. Changing the folder or name
 * of the loaded channel drops the file, so that the next access uses the new path.
 */
#include "printforms/conditions/IniChannels.h"

#include "core/records/UtilityRoutines.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/FolderCheck.h"
#include "platform/ui/DialogService.h"
#include "printforms/engine/FormularError.h"
#include "printforms/language/FormState.h"

#include <QDir>
#include <QRegularExpression>

namespace vx::printforms {

namespace {

QString withSlashes(QString folder) {
    folder.replace(u'\\', u'/');
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

// These characters would change the structure of the file: "=" ends a key, brackets mark a section
// and a line break starts a new entry.
bool validKey(const QString& key) {
    static const QRegularExpression refused(QStringLiteral("[=\\[\\]\\r\\n]"));
    return !key.trimmed().isEmpty() && !key.contains(refused);
}

QString oneLine(QString value) {
    // The pair comes first in the pattern, so a Windows line break becomes one bar and not two.
    static const QRegularExpression breaks(QStringLiteral("\\r\\n|\\r|\\n"));
    return value.replace(breaks, QStringLiteral("|"));
}

}  // namespace

// Replaces both channels completely, so a section set earlier is gone as well.
void IniChannels::setUp(const QString& formsFolder, const QString& formKey) {
    ReleaseFormularIniFile();
    channels_[0] = IniChannel{withSlashes(formsFolder), QStringLiteral("Formulare")};
    channels_[1] = IniChannel{withSlashes(formsFolder), core::cleanFileName(formKey)};
}

IniChannel& IniChannels::at(int channel) {
    return channels_[channel == 1 ? 0 : 1];
}

const IniChannel& IniChannels::channel(int channel) const {
    return channels_[channel == 1 ? 0 : 1];
}

void IniChannels::setFolder(int channel, const QString& folder) {
    at(channel).folder = withSlashes(folder);
    if (openChannel_ == channel)
        ReleaseFormularIniFile();
}

void IniChannels::setFile(int channel, const QString& name) {
    at(channel).file = core::cleanFileName(name);
    if (openChannel_ == channel)
        ReleaseFormularIniFile();
}

void IniChannels::setSection(int channel, const QString& section) {
    // The loaded file can stay, because the section is passed along with each access.
    at(channel).section = section;
}

QString IniChannels::path(int channel) const {
    const IniChannel& c = this->channel(channel);
    return c.folder + u'/' + c.file + QStringLiteral(".ini");
}

void IniChannels::ReleaseFormularIniFile() {
    file_.reset();
    openChannel_ = 0;
}

bool IniChannels::open(int channel, bool write) {
    if (openChannel_ != 0 && openChannel_ != channel)
        ReleaseFormularIniFile();
    // Checked before the shortcut for a loaded file, so the folder is tested on every access and
    // with the right needed this time.
    if (!core::CheckDirectory(this->channel(channel).folder, write))
        return false;
    if (openChannel_ == channel)
        return true;
    // Loaded into a local object first; after a failure openChannel_ stays 0 and the next access
    // tries again.
    core::IniFile file;
    if (!file.load(path(channel))) {
        core::ReportError(QStringLiteral("IniVariable"), QStringLiteral("Formulare"),
                          path(channel) + u'|' + file.errorString(), true);
        return false;
    }
    file_ = std::move(file);
    openChannel_ = channel;
    return true;
}

QString IniChannels::IniVariable(FormState& state, int channel, const QString& keyText,
                                 const QString& value, bool write) {
    if (channel != 1 && channel != 2) {
        FormularError(state.engine, QStringLiteral("Fehler bei der Zuweisung"), keyText, true);
        return {};
    }
    bool ask = ask_;
    QString key = keyText;
    if (key.startsWith(u'+') || key.startsWith(u'-')) {
        ask = key.at(0) == u'+';
        key.remove(0, 1);
        // A sign alone switches the question on or off for later calls, while "+key" or "-key"
        // applies to this call only.
        if (key.isEmpty()) {
            ask_ = ask;
            return {};
        }
    }
    if (!validKey(key) || this->channel(channel).file.isEmpty()) {
        FormularError(state.engine, QStringLiteral("Fehler bei der Zuweisung"), keyText, true);
        return {};
    }
    const IniChannel& c = this->channel(channel);
    QString result;
    if (write) {
        // The caller gets this text back even if the folder check or the writing fails.
        result = oneLine(value);
        if (open(channel, true)) {
            QString error;
            if (core::IniFile::writeString(path(channel), c.section, key, result, &error))
                file_->setValue(c.section, key, result);
            else
                core::ReportError(QStringLiteral("IniVariable"), QStringLiteral("Formulare"),
                                  path(channel) + u'|' + error, true);
        }
    } else if (open(channel, false)) {
        result = file_->readString(c.section, key);
    }
    // Applies to writing too: storing an empty value with the question switched on also asks, and
    // No stops the run.
    if (ask && result.isEmpty() && state.running() &&
        !ui::askYesNo(QStringLiteral("Variable \"") + key + QStringLiteral("\" im Bereich [") +
                      c.section + QStringLiteral("] in \"") +
                      QDir::toNativeSeparators(path(channel)) +
                      QStringLiteral("\" nicht gefunden oder leer!\nFortfahren?")))
        state.engine.Running = false;
    return result;
}

}  // namespace vx::printforms
