#pragma once

#include "accounting/export/PendingExportFile.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace vx::db {
class Database;
}

namespace vx::accounting::exports {

// One run of a writer: its files are written complete as pending files, then its bookings are
// made in one transaction, and only after the commit are the files put in place. A run that
// fails or stops before the commit books nothing and leaves no file; an older file of a target's
// name stays as it was.
class ExportRun {
public:
    // What became of the run: booked or not, the pending files that could not be put in place
    // after the commit (each reported with its name; it lies there complete) and the read files
    // that could not be deleted (reported likewise).
    struct Result {
        bool booked = false;
        QStringList notPlaced, notRemoved;
    };

    // A new file of the run, to be opened by the caller.
    PendingExportFile& add();
    const std::vector<std::unique_ptr<PendingExportFile>>& files() const { return files_; }
    // Takes a file the run will not write after all (one that could not be opened) out of it.
    void drop(PendingExportFile& file);
    // A file the run has read (a reversal file) and deletes once its bookings are committed.
    void removeAfterCommit(const QString& path) { toRemove_ << path; }

    // Completes the files, runs `book` in one transaction (false/throw: rolled back), places them.
    Result finish(db::Database& db, const std::function<bool()>& book);
    // Drops every file of a stopped run.
    void discard();

private:
    std::vector<std::unique_ptr<PendingExportFile>> files_;
    QStringList toRemove_;
};

}  // namespace vx::accounting::exports
