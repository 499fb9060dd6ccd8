/*
 * Ties export files to their bookings: finish() completes the files, books in a transaction,
 * commits, then places the files and deletes the read ones. Up to the commit a failure discards
 * the files; after it a failure is reported and listed in the result, and the loop goes on.
 */
#include "accounting/export/ExportRun.h"

#include "core/tools/ErrorReport.h"
#include "platform/db/Transaction.h"

#include <QFile>
#include <exception>

namespace vx::accounting::exports {

// The file sits behind a unique_ptr, so the reference stays valid when later calls make the vector
// grow.
PendingExportFile& ExportRun::add() {
    files_.push_back(std::make_unique<PendingExportFile>());
    return *files_.back();
}

void ExportRun::drop(PendingExportFile& file) {
    file.discard();
    // Found by address; `file` is destroyed here and the caller's reference is dead afterwards.
    std::erase_if(files_, [&file](const auto& f) { return f.get() == &file; });
}

void ExportRun::discard() {
    for (const auto& f : files_)
        f->discard();
}

ExportRun::Result ExportRun::finish(db::Database& db, const std::function<bool()>& book) {
    Result result;
    for (const auto& f : files_) {
        if (!f->complete()) {
            core::ReportError(QStringLiteral("ExportRun"), f->targetPath(),
                              QLatin1Char('"') + f->targetPath() + QStringLiteral("\"\rIO-Error ") +
                                  f->errorString());
            discard();
            return result;
        }
    }
    try {
        db::Transaction tx(db);
        // A false is rolled back without a report from here, unlike an exception, which the
        // handler below reports.
        if (!book()) {
            tx.rollback();
            discard();
            return result;
        }
        // Inside the try block, so a commit that throws discards the files too.
        tx.commit();
    } catch (const std::exception& e) {
        core::ReportError(QStringLiteral("ExportRun"), QString(), QString::fromUtf8(e.what()));
        discard();
        return result;
    }
    result.booked = true;
    for (const auto& f : files_) {
        if (f->place())
            continue;
        result.notPlaced << f->pendingPath();
        core::ReportError(QStringLiteral("ExportRun"), f->pendingPath(),
                          QStringLiteral("Die Datei \"") + f->pendingPath() +
                              QStringLiteral("\" konnte nicht nach \"") + f->targetPath() +
                              QStringLiteral("\" umbenannt werden!\r") + f->errorString());
    }
    for (const QString& path : toRemove_) {
        QFile file(path);
        // A file that is already gone counts as removed.
        if (!file.exists() || file.remove())
            continue;
        result.notRemoved << path;
        core::ReportError(QStringLiteral("ExportRun"), path,
                          QStringLiteral("Die Datei \"") + path +
                              QStringLiteral("\" konnte nicht gelöscht werden!\r") +
                              file.errorString());
    }
    return result;
}

}  // namespace vx::accounting::exports
