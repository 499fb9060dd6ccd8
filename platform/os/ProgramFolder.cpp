/*
 * Resolves paths against one base folder, looked up anew on each call, so a changed variable takes
 * effect at once.
 */
#include "platform/os/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace vx::os {

QString programFolder() {
    const QString env = qEnvironmentVariable("VELMARIX_DIR");
    if (!env.isEmpty())
        return QDir(env).absolutePath();
    return QDir(QCoreApplication::applicationDirPath()).absolutePath();
}

QString programPath(const QString& relative) {
    return QDir(programFolder()).absoluteFilePath(relative);
}

}  // namespace vx::os
