/*
 * Makes sure a folder is there and compares two files block by block, answering with a plain bool.
 */
#include "platform/ui/FileHelpers.h"

#include "platform/ui/DialogService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vx::ui {

bool ensureDirectory(const QString& folder, const QString& purpose) {
    if (folder.trimmed().isEmpty())
        return true;
    const QFileInfo info(folder);
    if (info.isDir())
        return true;
    // A path that exists but is no folder, such as a file, is left alone and ends in the failure
    // below.
    if (!info.exists())
        QDir().mkpath(folder);
    if (QFileInfo(folder).isDir())
        return true;
    if (!purpose.isEmpty())
        showError(QStringLiteral("Das Verzeichnis für ") + purpose +
                  QStringLiteral(" existiert nich und konnte nicht angelegt werden!\n") + folder);
    return false;
}

bool filesAreEqual(const QString& file1, const QString& file2) {
    QFile a(file1);
    QFile b(file2);
    // A file that cannot be opened counts as different.
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
        return false;
    // With equal sizes the loop needs to test only one file for its end.
    if (a.size() != b.size())
        return false;
    constexpr qint64 block = 65536;
    while (!a.atEnd()) {
        if (a.read(block) != b.read(block))
            return false;
    }
    return true;
}

}  // namespace vx::ui
