/*
 * Settles files that a deletion moved to `.loeschen` under a storage root but did not finish with.
 * The scan goes through each root's subfolders, derives an entry id from folder and file name, and
 * lets the database decide: a file whose entry still points to it returns to its place, any other
 * goes to the trash. If the place is taken, the file is set aside in `.verwaist`. A file whose
 * move fails stays parked, so a later run can try again.
 */
#include "calendar/archive/AblagePfade.h"
#include "calendar/archive/TDatenModulFileLink.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/Table.h"
#include "platform/os/FileOps.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace vx::calendar {

namespace {

// exists() follows links and is false for a broken one, so isSymLink() is asked too: a dangling
// link also occupies the name. Caching is off to see the disk as it is now.
bool parkedThere(const QString& path) {
    QFileInfo info(path);
    info.setCaching(false);
    return info.exists() || info.isSymLink();
}

}  // namespace

bool TDatenModulFileLink::putAside(const QString& path, const QString& root) {
    const QString aside = QDir(root).filePath(QStringLiteral(".verwaist"));
    if (!EnsureFolder(aside))
        return false;
    // The time stamp down to the millisecond keeps files of the same name apart: "Brief.pdf"
    // becomes "Brief.pdf." followed by 17 digits.
    const QString target =
        aside + u'/' + QFileInfo(path).fileName() + u'.' +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    if (files_.rename(path, target))
        return true;
    core::ReportError(QStringLiteral("DateiAblage.Verwaist"), path, files_.lastError(), true);
    return false;
}

bool TDatenModulFileLink::recoverParked(db::Table& entries, const QString& root,
                                        const QString& parked, qint64 id) {
    const QVariantList row = entries.lookup(QStringLiteral("ID"), {id},
                                            QStringLiteral("Ablage;Verzeichnis;DateiErweiterung"));
    if (row.size() == 3) {
        // The parked path is worked out again from the entry's present storage kind, folder flag
        // and extension. If it differs from the file found, the file does not belong to the entry
        // as it now stands and goes on to the trash.
        const StoredPath p =
            storedPath(ini_, row[0].toInt(), id, row[1].toInt() == 1, row[2].toString());
        // The entry is still there: its deletion never got through, and the file returns.
        if (QDir::cleanPath(parkedPath(p)) == QDir::cleanPath(parked)) {
            if (!pathAllowed(p) || !EnsureFolder(p.subfolder))
                return false;
            // Whatever now lies at the original place is never overwritten; the parked file gives
            // way.
            if (parkedThere(p.path))
                return putAside(parked, root);
            if (files_.rename(parked, p.path))
                return true;
            core::ReportError(QStringLiteral("DateiAblage.Wiederherstellen"), parked,
                              files_.lastError(), true);
            return false;
        }
    }
    // The entry is gone: its file finishes the way to the trash.
    if (files_.trash(parked, root + QStringLiteral("/.papierkorb")))
        return true;
    core::ReportError(QStringLiteral("DateiAblage.Loeschen"), parked, files_.lastError(), true);
    return false;
}

int TDatenModulFileLink::RecoverDeletions() {
    if (!open_)
        return 0;
    QStringList roots;
    // Several storage kinds may share one folder. Comparing cleaned paths keeps it in the list
    // once, so its parked files are not visited twice.
    for (const int art : {Statisch, Dynamisch, Mobil, Archiv}) {
        const QString root = GetAblageRoot(ini_, art);
        if (!root.isEmpty() && !roots.contains(QDir::cleanPath(root)))
            roots << QDir::cleanPath(root);
    }
    const std::unique_ptr<db::Table> entries = cursor(QStringLiteral("DateiAblage"));
    int handled = 0;
    const auto listing = [](const QString& folder) {
        // A link in place of a folder yields nothing, which keeps the scan from leaving the root.
        QFileInfo info(folder);
        info.setCaching(false);
        if (!info.isDir() || info.isSymLink())
            return QFileInfoList{};
        return QDir(folder).entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    };
    for (const QString& root : roots)
        for (const QFileInfo& sub : listing(root + QStringLiteral("/.loeschen")))
            for (const QFileInfo& f : listing(sub.filePath())) {
                const std::optional<qint64> id = parkedEntry(sub.fileName(), f.fileName());
                if (!id)
                    continue;
                // Returned, set aside and trashed files all count as handled; failures do not.
                handled += recoverParked(*entries, root, f.filePath(), *id) ? 1 : 0;
            }
    return handled;
}

}  // namespace vx::calendar
