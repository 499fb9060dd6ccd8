/*
 * Fills the Extern menu and runs the entry the user picks. The state lives in TDatenModulIni:
 * ExternBefehle holds the commands, ExternAnzahl counts all entries and ExternFest the lasting
 * ones at the front, while the view is only given captions and tags. A view has to be set before
 * entries are added, and lasting entries have to come before temporary ones, because
 * ClearExternMenu cuts the list back to ExternFest. The tag handed to the view with an item is the
 * index under which Extern1Click finds its command.
 */
#include "shell/konfig/ExternMenu.h"

#include "core/settings/IniFile.h"
#include "core/settings/ShellExecuteError.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/os/Shell.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WebLinks.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace vx::shell {

namespace {

// Returns the pointer by reference, so that setExternMenuView can assign through it; it is null
// until a view is set.
ExternMenuView*& view() {
    static ExternMenuView* v = nullptr;
    return v;
}

// A web or mail address; anything else (a file, a script, another scheme) gives an invalid URL,
// so that a menu entry can never run what it names.
QUrl addressUrl(const QString& text) {
    const QString t = text.trimmed();
    if (t.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive)) {
        const QUrl url(t, QUrl::StrictMode);
        return url.isValid() ? url : QUrl();
    }
    const bool web = t.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
                     t.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive) ||
                     t.startsWith(QStringLiteral("www."), Qt::CaseInsensitive);
    return web ? ui::browserUrl(t) : QUrl();
}

}  // namespace

void setExternMenuView(ExternMenuView* v) {
    view() = v;
}

void LoadExternMenu() {
    core::IniFile ini;
    ini.load(TDatenModulIni::IniFileName());
    const QString section = QStringLiteral("Extern");
    // A gap ends the loading: with entries 1 and 3 filled in but ExternName2 empty, only entry 1
    // is added.
    for (int n = 1;; ++n) {
        const QString name =
            ini.readString(section, QStringLiteral("ExternName") + QString::number(n));
        const QString call =
            ini.readString(section, QStringLiteral("ExternAufruf") + QString::number(n));
        if (name.isEmpty() || call.isEmpty() || !AddExternMenuItem(name, call, false))
            return;
    }
}

bool AddExternMenuItem(const QString& caption, const QString& command, bool temporary) {
    TDatenModulIni* ini = DatenModulIni();
    if (!view() || !ini)
        return false;
    if (ini->ExternAnzahl >= kExternMax) {
        ui::showError(QStringLiteral("Kein Platz für weitere Einträge im Menüpunkt \"Extern\"!"));
        return false;
    }
    // The count goes up first, so the first entry gets tag 1 and 0 stays free as a tag that runs
    // nothing.
    ++ini->ExternAnzahl;
    if (!temporary)
        ini->ExternFest = ini->ExternAnzahl;
    ini->ExternBefehle[size_t(ini->ExternAnzahl)] = command;
    view()->appendItem(caption, ini->ExternAnzahl);
    view()->setMenuVisible(true);
    return true;
}

void AddUserExternMenuItems(const std::vector<std::pair<QString, QString>>& entries) {
    for (const auto& [name, call] : entries)
        if (!AddExternMenuItem(name, call, true))
            return;
}

void ClearExternMenu() {
    TDatenModulIni* ini = DatenModulIni();
    if (!view() || !ini)
        return;
    // Works from the back, so that the view's last item and the last command slot belong to the
    // same entry. With 5 entries of which 3 are lasting, 5 and then 4 are removed.
    while (ini->ExternAnzahl > ini->ExternFest) {
        view()->removeLastItem();
        ini->ExternBefehle[size_t(ini->ExternAnzahl)].clear();
        --ini->ExternAnzahl;
    }
    if (ini->ExternAnzahl == 0)
        view()->setMenuVisible(false);
}

// Only the first bar splits, so a|b|c gives the file a and the parameter text b|c.
ExternAufruf splitExternAufruf(const QString& command) {
    const qsizetype bar = command.indexOf(u'|');
    if (bar < 0)
        return {command, {}};
    return {command.left(bar), command.mid(bar + 1)};
}

void Extern1Click(int tag, const ExternStarter& starter) {
    TDatenModulIni* ini = DatenModulIni();
    if (tag <= 0 || tag > kExternMax || !ini)
        return;
    const ExternAufruf aufruf = splitExternAufruf(ini->ExternBefehle[size_t(tag)]);
    const QString datei = aufruf.datei.trimmed();
    const auto openUrl = [&](const QUrl& url) {
        return starter.openUrl ? starter.openUrl(url) : os::openUrl(url);
    };
    const auto start = [&](const QString& program) {
        // Double quotes keep words together: -t "My File" becomes the two arguments -t and My
        // File.
        const QStringList args = QProcess::splitCommand(aufruf.parameter);
        return starter.startProgram ? starter.startProgram(program, args)
                                    : os::startProgram(program, args);
    };

    if (const QUrl url = addressUrl(datei); url.isValid()) {
        if (!openUrl(url))
            core::ShowShellExecuteError(0, {});
        return;
    }
    // The order of the cases matters. A bare name is first looked up relative to the current
    // directory, and the search path is tried only when no such file or folder exists there. A
    // file without execute permission is opened as a document.
    const QFileInfo info(datei);
    bool opened = false;
    if (datei.isEmpty()) {
        opened = false;
    } else if (info.isDir()) {
        opened = openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
    } else if (info.isFile() && info.isExecutable()) {
        opened = start(info.absoluteFilePath());
    } else if (info.isFile()) {
        opened = openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
    } else if (!datei.contains(u'/')) {
        const QString found = QStandardPaths::findExecutable(datei);
        if (!found.isEmpty())
            opened = start(found);
    }
    // suffix() is the part after the last dot, so a.tar.gz passes on .gz. The call below is made
    // after a success too, with the code made from opened.
    const QString suffix = info.suffix();
    core::ShowShellExecuteError(core::shellOpenResultCode(datei, opened),
                                suffix.isEmpty() ? QString() : u'.' + suffix);
}

}  // namespace vx::shell
