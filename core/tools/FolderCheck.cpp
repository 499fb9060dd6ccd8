/*
 * Checks that a folder exists, creates it on request and reports one that is still missing.
 */
#include "core/tools/FolderCheck.h"

#include "platform/ui/DialogService.h"

#include <QDir>

namespace vx::core {

bool CheckDirectory(const QString& path, bool create) {
    if (!path.isEmpty() && QDir(path).exists())
        return true;
    // The result of mkpath is not needed: the second look at the disk decides, so a folder made
    // meanwhile by another process counts too.
    if (create && !path.isEmpty())
        QDir().mkpath(path);
    if (!path.isEmpty() && QDir(path).exists())
        return true;
    ui::showError((create ? QStringLiteral("Verzeichnis konnte nicht angelegt werden!")
                          : QStringLiteral("Verzeichnis nicht vorhanden!")) +
                  QStringLiteral("\n\"") + QDir::toNativeSeparators(path) + u'"');
    return false;
}

}  // namespace vx::core
