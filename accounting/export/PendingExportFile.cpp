/*
 * Writes an export file under a pending name and then moves it to its target. The order is open(),
 * writing, complete(), place(); discard() or the destructor ends a file that does not get that
 * far. A write error is kept in error_, stops further writing and makes complete() fail, so a
 * caller can check once at the end. settled_ decides whether the pending file may still be
 * deleted.
 */
#include "accounting/export/PendingExportFile.h"

#include "core/tools/ExportCoding.h"
#include "platform/ui/DialogService.h"

#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace vx::accounting::exports {

bool MayReplaceExport(const QString& target) {
    if (!QFileInfo::exists(target))
        return true;
    return ui::askYesNo(QStringLiteral("Datei \"") + target +
                            QStringLiteral("\" bereits vorhanden!\rÜberschreiben?"),
                        ui::DialogResult::No);
}

PendingExportFile::~PendingExportFile() {
    if (!settled_)
        discard();
}

QString PendingExportFile::pendingPathOf(const QString& target) {
    const QFileInfo info(target);
    // "out/a.txt" waits as "out/.vx-pending/a.txt", below the target's own folder, so that a plain
    // rename normally suffices.
    return info.dir().filePath(QStringLiteral(".vx-pending/") + info.fileName());
}

bool PendingExportFile::open(const QString& target, Mode mode, bool ownerOnly) {
    // The object may be opened again; an unplaced file of the earlier use is deleted first.
    discard();
    target_ = target;
    error_.clear();
    complete_ = settled_ = false;
    const QString pending = pendingPathOf(target);
    if (mode == Mode::Create && QFileInfo::exists(target)) {
        error_ = QStringLiteral("Datei \"") + target + QStringLiteral("\" bereits vorhanden!");
        return false;
    }
    if (!QDir().mkpath(QFileInfo(pending).path())) {
        error_ = QStringLiteral("Verzeichnis \"") + QFileInfo(pending).path() +
                 QStringLiteral("\" konnte nicht angelegt werden!");
        return false;
    }
    // Needed because the file is opened for appending: leftovers of an earlier run would stand
    // before the new lines. QFile::copy() does not overwrite either.
    QFile::remove(pending);
    if (mode == Mode::Append && QFileInfo::exists(target) && !QFile::copy(target, pending)) {
        error_ =
            QStringLiteral("Datei \"") + target + QStringLiteral("\" konnte nicht kopiert werden!");
        return false;
    }
    file_.setFileName(pending);
    // An owner-only file is made so, never readable by others for a moment.
    const QFileDevice::Permissions eigen = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QIODevice::OpenMode art = QIODevice::WriteOnly | QIODevice::Append;
    if (!(ownerOnly ? file_.open(art, eigen) : file_.open(art))) {
        error_ = file_.errorString();
        return false;
    }
    // The permissions given to open() apply to a newly created file; one copied for Append already
    // exists by then.
    if (ownerOnly && !file_.setPermissions(eigen)) {
        error_ = file_.errorString();
        return false;
    }
    return true;
}

bool PendingExportFile::write(const QString& text) {
    bool lossless = true;
    writeBytes(core::ToAnsiText(text, &lossless));
    // Tells just about the characters; a failed write shows up in complete().
    return lossless;
}

void PendingExportFile::writeBytes(const QByteArray& bytes) {
    if (!file_.isOpen() || !error_.isEmpty())
        return;
    if (file_.write(bytes) != bytes.size())
        error_ = file_.errorString();
}

bool PendingExportFile::complete() {
    // A second call repeats the earlier answer.
    if (!file_.isOpen())
        return complete_ && error_.isEmpty();
    if (error_.isEmpty() && !file_.flush())
        error_ = file_.errorString();
    file_.close();
    if (error_.isEmpty() && file_.error() != QFileDevice::NoError)
        error_ = file_.errorString();
    complete_ = error_.isEmpty();
    return complete_;
}

bool PendingExportFile::place() {
    if (!complete_)
        return false;
    // One rename, atomic where the target exists: a reader sees the old file or the new one.
    settled_ = true;
    // settled_ is already true here: should the rename fail, neither discard() nor the destructor
    // deletes the complete file.
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(pendingPath().toStdU16String()),
                            std::filesystem::path(target_.toStdU16String()), ec);
    if (ec) {
        error_ = QString::fromLocal8Bit(ec.message().c_str());
        return false;
    }
    return true;
}

void PendingExportFile::discard() {
    if (file_.isOpen())
        file_.close();
    if (!file_.fileName().isEmpty() && !settled_)
        QFile::remove(file_.fileName());
    complete_ = false;
}

}  // namespace vx::accounting::exports
