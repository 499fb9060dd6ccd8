#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vx::calendar {

// An employee's quick imports ("caption" + tab + folder) and blacklist of file names (in
// capitals), kept in his settings file "User" + number + ".ini", section DateiAblage.
struct QuickListen {
    QStringList quick;
    QStringList ignore;
    int index = -1;  // the current quick import
    int loadedQuick = 0, loadedIgnore = 0;
    bool quickChanged = false, ignoreChanged = false;

    // Reads the lists up to the first number without a caption (quick imports) or value
    // (blacklist); a quick import without folder is left out.
    static QuickListen load(const QString& file);
    // Writes the current index and the changed lists; the numbers a list no longer has are
    // taken out. False when the file could not be written.
    bool save(const QString& file) const;
};

QString userSettingsFile(const QString& programDir, int employee);

// The most quick imports an employee keeps.
constexpr int kMaxQuickImports = 20;
// The caption and folder of quick-import item `item` (icon digit, caption, tab, folder).
QString quickCaption(const QString& item);
QString quickFolder(const QString& item);
// Why no quick import for `folder` may be added: the list is full, or an item has that folder
// (compared in capitals); nothing when it may.
std::optional<QString> quickNeuVerweigert(const QuickListen& l, const QString& folder);
// Why `caption` may not name a quick import: it is empty, or another item (not `except`) has
// it; nothing when it may.
std::optional<QString> quickBeschriftungVerweigert(const QuickListen& l, const QString& caption,
                                                   int except = -1);
// The files a scan import takes from `folder`, in the order the file system lists them:
// regular files only, without those whose name in capitals is on the blacklist.
QStringList ScanDateien(const QString& folder, const QStringList& ignore);
// The information shown before a scan import of `n` files; empty for one file or none.
QString scanAnzahlText(qsizetype n);

}  // namespace vx::calendar
