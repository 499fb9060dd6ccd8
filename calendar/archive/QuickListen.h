#pragma once

#include <QString>
#include <QStringList>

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

}  // namespace vx::calendar
