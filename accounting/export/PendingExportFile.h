#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace vx::accounting::exports {

// True when `target` is free or the user allows replacing it (asked before any transaction).
bool MayReplaceExport(const QString& target);

// A file of a run written complete under a pending name in ".vx-pending" beside its target and
// put in place only after the run's bookings were committed (ExportRun). Until then an older file
// of the target's name stays as it was; a dropped or destroyed file leaves nothing behind.
class PendingExportFile {
public:
    // Create: a new file, refused when the target exists. Replace: replaces the target (asked
    // before). Append: the target's old content followed by the new lines.
    enum class Mode { Create, Replace, Append };

    PendingExportFile() = default;
    ~PendingExportFile();
    PendingExportFile(const PendingExportFile&) = delete;
    PendingExportFile& operator=(const PendingExportFile&) = delete;

    // The pending name of `target`.
    static QString pendingPathOf(const QString& target);

    // Opens the pending file; `ownerOnly` gives it (and the placed file) mode 0600.
    bool open(const QString& target, Mode mode, bool ownerOnly = false);
    // Windows-1252 text; false when a character became "?" (the caller logs record and field).
    bool write(const QString& text);
    // The text and CR LF.
    bool writeLine(const QString& line) { return write(line + QStringLiteral("\r\n")); }
    void writeBytes(const QByteArray& bytes);
    // Flushes and closes; false when any write, the flush or the close failed.
    bool complete();
    // Renames onto the target; false with errorString(), the file kept under its pending name.
    bool place();
    // Deletes the pending file (a stopped or failed run).
    void discard();

    bool isOpen() const { return file_.isOpen(); }
    bool isComplete() const { return complete_; }
    QString targetPath() const { return target_; }
    QString pendingPath() const { return file_.fileName(); }
    QString errorString() const { return error_; }

private:
    QFile file_;
    QString target_;
    QString error_;
    bool complete_ = false;
    bool settled_ = false;  // placed, or left complete under the pending name
};

}  // namespace vx::accounting::exports
