/*
 * Finds an unused export file name by trying the plain name first and then numbered ones.
 */
#include "accounting/export/NextFreeExportName.h"

#include "accounting/export/PendingExportFile.h"

#include <QDir>
#include <QFileInfo>

namespace vx::accounting::exports {

std::optional<QString> NextFreeExportName(const QString& folder, const QString& base,
                                          const QString& extension) {
    const QDir dir(folder);
    for (int n = 0; n <= 101; ++n) {
        const QString name =
            base + (n ? QLatin1Char('_') + QString::number(n) : QString()) + extension;
        const QString path = dir.filePath(name);
        // Both places are looked at: a second run under the name of a waiting file would delete
        // that file in PendingExportFile::open().
        if (!QFileInfo::exists(path) && !QFileInfo::exists(PendingExportFile::pendingPathOf(path)))
            return path;
    }
    return std::nullopt;
}

}  // namespace vx::accounting::exports
