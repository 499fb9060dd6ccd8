/*
 * Finds a file name that is not taken by counting up from 1 until neither a file nor a link has
 * it.
 */
#include "platform/print/FreeFileName.h"

#include <QDir>
#include <QFileInfo>

namespace vx::print {

QString freeFileName(const QString& path) {
    const QFileInfo info(path);
    // exists() follows links and is false for one whose target is gone, so links are asked for
    // separately.
    if (!info.exists() && !info.isSymLink())
        return path;
    const QDir dir = info.absoluteDir();
    // Only the last suffix is split off: "a.b.pdf" becomes "a.b (1).pdf".
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    for (int n = 1;; ++n) {
        const QFileInfo candidate(dir.filePath(base + QStringLiteral(" (%1)").arg(n) + suffix));
        if (!candidate.exists() && !candidate.isSymLink())
            return candidate.filePath();
    }
}

}  // namespace vx::print
