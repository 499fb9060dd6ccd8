/*
 * Appends export lines to one exchange file and moves a file of an earlier day aside first.
 * Another program may hold the file at the same moment, so moving and opening are both tried
 * several times with a short pause between. A line counts as written only once it has reached the
 * disk, and a failed write is cut off again.
 */
#include "shipping/ups/UpsExportFile.h"

#include "core/tools/Clock.h"
#include "core/tools/ExportCoding.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <unistd.h>

namespace vx::shipping::ups {

namespace {

constexpr int kUpsFileTries = 10;

}  // namespace

QString UpsExportFile::path() const {
    return folder_ + QStringLiteral("Velmarix.csv");
}

void UpsExportFile::rollOver(bool& isNew) {
    const QDate today = core::Clock::today();
    // A new file has nothing to move, and one check a day is enough. Comparing with <= also covers
    // a clock that was set back.
    if (isNew || (lastExport_.isValid() && today <= lastExport_))
        return;
    // The day comes from the file itself, so a file left by an earlier program run is moved as
    // well. One last changed on 5 March 2024 becomes 20240305.csv.
    const QDate fileDay = QFileInfo(path()).lastModified().date();
    if (fileDay.isValid() && fileDay < today) {
        const QString target =
            folder_ + fileDay.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".csv");
        for (int i = 0; i < kUpsFileTries; ++i) {
            if (QFile::rename(path(), target)) {
                // The old file is gone from its path, so the caller starts a fresh one and may
                // need a header.
                isNew = true;
                break;
            }
            if (pause)
                pause();
            else
                QThread::msleep(10);
        }
    }
    lastExport_ = today;
}

bool UpsExportFile::append(const QString& line, const UpsCsv& csv, QString& error) {
    // Asked before the rollover and the open, because opening for append creates the file and
    // would hide that it was new.
    bool isNew = !QFileInfo::exists(path());
    rollOver(isNew);
    QFile file(path());
    for (int i = 0; i < kUpsFileTries; ++i) {
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            break;
        if (pause)
            pause();
        else
            QThread::msleep(10);
    }
    if (!file.isOpen()) {
        error = QString::number(int(file.error())) + QStringLiteral(": Zugriff auf \"") + path() +
                QStringLiteral("\" verweigert!");
        return false;
    }
    // The length before the write is the point to cut back to on failure.
    const qint64 before = file.size();
    QString text;
    if (isNew && csv.header)
        text = UpsExportHeader(csv) + QStringLiteral("\r\n");
    text += line + QStringLiteral("\r\n");
    const QByteArray bytes = core::ToAnsiText(text);
    // One write of the whole line, so the carrier's program never reads half of it.
    const bool written =
        file.write(bytes) == bytes.size() && file.flush() && ::fsync(file.handle()) == 0;
    if (!written) {
        error = file.errorString() + QStringLiteral("\rFehler E185");
        // No half line stays behind for the carrier's program to read.
        file.resize(before);
        file.close();
        return false;
    }
    file.close();
    return true;
}

}  // namespace vx::shipping::ups
