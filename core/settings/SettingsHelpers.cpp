/*
 * Shapes the folder values of the settings into one form and offers small text and file helpers.
 * Both ExpandProgramPath forms end in IncludeTrailingSeparator, so the slashes and the closing
 * separator are settled in one place.
 */
#include "core/settings/SettingsHelpers.h"

#include "platform/os/ProgramFolder.h"

#include <QFile>
#include <QThread>

namespace vx::core {

namespace {

constexpr unsigned long kDeletePauseMs = 50;

}  // namespace

QString ProgramDir() {
    QString dir = os::programFolder();
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir;
}

void IncludeTrailingSeparator(QString& folder) {
    folder.replace(u'\\', u'/');
    // Texts of up to two characters, such as "C:", get no separator. An empty value therefore
    // stays empty and can still be told from a set one.
    if (folder.size() > 2 && !folder.endsWith(u'/'))
        folder += u'/';
}

void ExpandProgramPath(QString& folder, const QString& programDir) {
    if (folder.isEmpty())
        return;
    if (folder.startsWith(u'%')) {
        qsizetype i = 1;
        // Skips the separators after the percent sign, because `base` already ends in one: with
        // "/opt/vx" as program folder, "%\Bilder" becomes "/opt/vx/Bilder/".
        while (i < folder.size() && (folder[i] == u'\\' || folder[i] == u'/'))
            ++i;
        QString base = programDir;
        if (!base.isEmpty() && !base.endsWith(u'/'))
            base += u'/';
        folder = base + folder.mid(i);
    }
    IncludeTrailingSeparator(folder);
}

void ExpandProgramPath(QString& folder) {
    ExpandProgramPath(folder, ProgramDir());
}

void AppendWithComma(QString& list, const QString& item) {
    if (item.isEmpty())
        return;
    if (!list.isEmpty())
        list += QStringLiteral(", ");
    list += item;
}

bool StartsWithText(const QString& text, const QString& prefix) {
    return text.toUpper().startsWith(prefix.toUpper());
}

void CutAtLastChar(QString& text, QChar c) {
    const qsizetype at = text.lastIndexOf(c);
    text.truncate(at < 0 ? 0 : at);
}

bool DeleteFileWithPause(const QString& fileName, bool pauseAfter) {
    if (!pauseAfter)
        QThread::msleep(kDeletePauseMs);
    const bool ok = QFile::remove(fileName);
    if (pauseAfter)
        QThread::msleep(kDeletePauseMs);
    return ok;
}

}  // namespace vx::core
