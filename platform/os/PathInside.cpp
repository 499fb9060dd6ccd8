/*
 * Compares the cleaned paths as text first, then their real locations with links followed.
 */
#include "platform/os/PathInside.h"

#include <QDir>
#include <QFileInfo>

namespace vx::os {

namespace {

bool below(const QString& path, const QString& folder) {
    // The added slash keeps /daten2 from counting as below /daten; the root already ends in one.
    return path == folder || path.startsWith(folder == u"/" ? folder : folder + u'/');
}

}  // namespace

bool pathInside(const QString& path, const QString& folder) {
    if (folder.isEmpty())
        return false;
    const QString root = QDir::cleanPath(folder);
    if (!below(QDir::cleanPath(path), root))
        return false;
    const QString realPath = QFileInfo(path).canonicalFilePath();
    const QString realRoot = QFileInfo(root).canonicalFilePath();
    // A path not created yet has no canonical form, so the text check alone decides.
    return realPath.isEmpty() || realRoot.isEmpty() || below(realPath, realRoot);
}

}  // namespace vx::os
