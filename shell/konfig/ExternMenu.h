#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <utility>
#include <vector>

namespace vx::shell {

// The main window's menu "E&xtern" as the settings module fills it. The main window installs
// its menu while it exists; the entries and their commands stay with the settings module.
class ExternMenuView {
public:
    virtual ~ExternMenuView() = default;
    // Appends an item with `caption` ("&" marks the accelerator) that runs the entry `tag`.
    virtual void appendItem(const QString& caption, int tag) = 0;
    virtual void removeLastItem() = 0;
    virtual void setMenuVisible(bool visible) = 0;
};

// Not owned; nullptr while there is no main window.
void setExternMenuView(ExternMenuView* view);

// Most entries in the menu, those of the settings file and the employee's own together.
constexpr int kExternMax = 20;

// Adds the entries of section Extern of Velmarix.ini as lasting ones, from number 1 on, up to
// the first one without a name or without a command, or until adding fails.
void LoadExternMenu();
// Adds one entry; false without the main window or settings module, and, after a message, when
// the menu is full. Temporary entries go again at ClearExternMenu.
bool AddExternMenuItem(const QString& caption, const QString& command, bool temporary);
// The employee's own entries, in order, until one cannot be added.
void AddUserExternMenuItems(const std::vector<std::pair<QString, QString>>& entries);
// Removes the temporary entries; hides the menu when none is left.
void ClearExternMenu();

// A command split at its first "|": the file, program, folder or address before it and the
// parameter text after it (empty without "|").
struct ExternAufruf {
    QString datei;
    QString parameter;
};
ExternAufruf splitExternAufruf(const QString& command);

// How an entry is run; empty members use the desktop and the process starter.
struct ExternStarter {
    std::function<bool(const QUrl&)> openUrl;
    std::function<bool(const QString& program, const QStringList& arguments)> startProgram;
};

// Runs the entry `tag` (nothing for 0 or below): a web or mail address opens in the browser or
// mail program, an existing folder or document with the desktop, a program (a path or a name
// found on the search path) starts with the parameter text split into arguments, never through
// a shell. A failure shows the shell's error text.
void Extern1Click(int tag, const ExternStarter& starter = {});

}  // namespace vx::shell
