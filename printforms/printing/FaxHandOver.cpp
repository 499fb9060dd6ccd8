/*
 * Passes a spool file on to a target path together with its control text: append to it, copy it,
 * then remove it. The append comes first because it also tests whether the file can be written
 * yet, and it is repeated until it succeeds or the waits are used up. A final failure there or in
 * the copy ends the function with the spool file still in place; a failed control file only turns
 * the result to false.
 */
#include "printforms/printing/FaxHandOver.h"

#include "core/tools/ExportCoding.h"
#include "platform/print/FreeFileName.h"
#include "platform/ui/DialogService.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace vx::printforms {

namespace {

// The fax driver may still write the spool file; it is tried again this often.
constexpr int kRetryMs = 100;
// Counted in waits, not by a clock: 30,000 / 100 gives 300 waits, and attempt 301 is the last
// before the message.
constexpr int kGiveUpMs = 30'000;

bool appendToFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Append) && f.write(bytes) == bytes.size();
}

void waitWithMessages(int milliseconds) {
    const QDeadlineTimer until(milliseconds);
    while (!until.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(until.remainingTime()));
        // processEvents returns once no events are pending; without this pause the loop would spin
        // until the deadline.
        QThread::msleep(10);
    }
}

bool copyFree(const QString& from, const QString& to) {
    return QFile::copy(from, print::freeFileName(to));
}

}  // namespace

bool FaxSpoolHandOver(const QString& spool, const QString& target, const QString& extension,
                      const QString& controlText, const SpoolFileOps& ops) {
    const auto append = ops.append ? ops.append : appendToFile;
    const auto wait = ops.wait ? ops.wait : waitWithMessages;
    const QByteArray control = core::ToAnsiText(controlText);
    // With an extension this is empty, so the default append adds nothing and only finds out
    // whether the file opens for writing.
    const QByteArray appended = extension.isEmpty() ? QByteArray("\r\n") + control : QByteArray();
    int waited = 0;
    while (!append(spool, appended)) {
        if (waited >= kGiveUpMs) {
            ui::showError(QStringLiteral("Zugriff auf \"") + spool +
                          QStringLiteral("\" verweigert!"));
            return false;
        }
        wait(kRetryMs);
        waited += kRetryMs;
    }
    // Without its copy the fax would be lost with the spool file: that stays then.
    if (!copyFree(spool, target)) {
        ui::showError(QStringLiteral("Die Spooler-Datei \"") + spool +
                      QStringLiteral("\" konnte nicht nach \"") + target +
                      QStringLiteral("\" kopiert werden!"));
        return false;
    }
    bool ok = true;
    if (!extension.isEmpty()) {
        // The last two characters go, whatever they are: "a.ps" with "ctl" becomes "a.ctl".
        const QString name = target.left(target.size() - 2) + extension;
        QFile f(print::freeFileName(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(control) != control.size()) {
            ui::showError(QStringLiteral("DOS-Fehler (") + QString::number(int(f.error())) +
                          QStringLiteral(") beim Drucken in die Datei \"") + name +
                          QStringLiteral("\"!"));
            // No return here: the copy already exists, so the spool file is still removed below.
            ok = false;
        }
    }
    // Form texts name the spool file: only a plain file is removed, never a folder or a link.
    const QFileInfo info(spool);
    if (info.isFile() && !info.isSymLink())
        QFile::remove(spool);
    return ok;
}

}  // namespace vx::printforms
