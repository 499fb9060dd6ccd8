/*
 * Copies, moves, renames, deletes and creates files and folders, returning success as a bool and
 * leaving the reason for a failure in error_. Steps that change the disk first ask beforeStep,
 * which lets everything pass in FileOps; FakeFileOps has its own, which can refuse a step or kill
 * the process there. A move is a copy followed by a remove, and each copied file is compared with
 * its source before it counts. Clean-ups after a failure do not ask, so they leave the step count
 * alone.
 */
#include "platform/os/FileOps.h"

#include "platform/os/Shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include <unistd.h>
#include <csignal>

namespace vx::os {

namespace {

constexpr qint64 kBlock = 64 * 1024;

// A file or a folder entry as it is, links not followed.
QFileInfo entryOf(const QString& path) {
    QFileInfo info(path);
    info.setCaching(false);
    return info;
}

bool regularFile(const QFileInfo& info) {
    return info.exists() && !info.isSymLink() && info.isFile();
}

}  // namespace

bool FileOps::fail(const QString& why) {
    error_ = why;
    return false;
}

bool FileOps::beforeStep(const char*, const QString&) {
    return true;
}

bool FileOps::sameContents(const QString& a, const QString& b) {
    const QFileInfo ia = entryOf(a), ib = entryOf(b);
    if (!regularFile(ia) || !regularFile(ib) || ia.size() != ib.size())
        return false;
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    // The sizes are equal by now, so two files of 100000 bytes are compared in blocks of 65536 and
    // 34464. Two empty files skip the loop and count as equal.
    while (!fa.atEnd()) {
        const QByteArray ba = fa.read(kBlock);
        if (ba != fb.read(kBlock))
            return false;
    }
    return fb.atEnd();
}

bool FileOps::copyFile(const QString& source, const QString& target) {
    if (!beforeStep("copy", target))
        return fail(QStringLiteral("Kopieren fehlgeschlagen: ") + target);
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(in.errorString());
    // Written under a temporary name and renamed when complete: a failure leaves nothing.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return fail(out.errorString());
    while (!in.atEnd()) {
        const QByteArray block = in.read(kBlock);
        if (out.write(block) != block.size()) {
            out.cancelWriting();
            return fail(out.errorString());
        }
    }
    if (!out.commit())
        return fail(out.errorString());
    // Reads the finished copy back under its final name; one that differs is deleted rather than
    // left looking complete.
    if (!sameContents(source, target)) {
        QFile::remove(target);
        return fail(QStringLiteral("Die Kopie stimmt nicht mit der Datei überein: ") + target);
    }
    return true;
}

bool FileOps::copyFolder(const QString& source, const QString& target) {
    if (!makeFolder(target))
        return false;
    const QDir dir(source);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& e : entries) {
        const QString to = target + QLatin1Char('/') + e.fileName();
        // Links are not followed: what lies outside the folder stays out.
        if (e.isSymLink())
            continue;
        // Entries that are neither folder nor file, such as pipes, are passed over and count as
        // done. The first failure ends the whole recursion, and copy then removes what was made.
        const bool ok = e.isDir() ? copyFolder(e.filePath(), to)
                                  : (e.isFile() ? copyFile(e.filePath(), to) : true);
        if (!ok)
            return false;
    }
    return true;
}

bool FileOps::copy(const QString& source, const QString& target) {
    aborted_ = false;
    error_.clear();
    const QFileInfo from = entryOf(source);
    if (!from.exists() || from.isSymLink())
        return fail(QStringLiteral("Quelle nicht gefunden: ") + source);
    // exists() follows links and is false for one that leads nowhere, so isSymLink is asked as
    // well. The clean-up below relies on this refusal: it deletes everything under target, which
    // must therefore be this copy's own work.
    if (entryOf(target).exists() || entryOf(target).isSymLink())
        return fail(QStringLiteral("Ziel existiert bereits: ") + target);
    if (from.isDir()) {
        if (copyFolder(source, target))
            return true;
        const QString why = error_;
        QDir(target).removeRecursively();
        return fail(why);
    }
    if (!from.isFile())
        return fail(QStringLiteral("Keine gewöhnliche Datei: ") + source);
    return copyFile(source, target);
}

bool FileOps::move(const QString& source, const QString& target) {
    if (!copy(source, target))
        return false;
    if (remove(source))
        return true;
    // The source stays; so must nothing else.
    const QString why = error_;
    if (entryOf(target).isDir())
        QDir(target).removeRecursively();
    else
        QFile::remove(target);
    return fail(why);
}

bool FileOps::rename(const QString& from, const QString& to) {
    error_.clear();
    if (!beforeStep("rename", to))
        return fail(QStringLiteral("Umbenennen fehlgeschlagen: ") + to);
    // The system's rename replaces an existing file without a word, so the target is checked
    // first.
    if (entryOf(to).exists() || entryOf(to).isSymLink())
        return fail(QStringLiteral("Ziel existiert bereits: ") + to);
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return fail(QStringLiteral("Umbenennen fehlgeschlagen: ") + to);
    return true;
}

bool FileOps::remove(const QString& path) {
    error_.clear();
    const QFileInfo info = entryOf(path);
    // A path already gone counts as removed and takes no step, but a link that leads nowhere is
    // still something to delete.
    if (!info.exists() && !info.isSymLink())
        return true;
    if (!beforeStep("remove", path))
        return fail(QStringLiteral("Löschen fehlgeschlagen: ") + path);
    // removeRecursively does not follow links inside the folder.
    const bool ok =
        info.isDir() && !info.isSymLink() ? QDir(path).removeRecursively() : QFile::remove(path);
    return ok ? true : fail(QStringLiteral("Löschen fehlgeschlagen: ") + path);
}

bool FileOps::trash(const QString& path, const QString& fallbackFolder) {
    error_.clear();
    trashedTo_.clear();
    if (!beforeStep("trash", path))
        return fail(QStringLiteral("Löschen fehlgeschlagen: ") + path);
    QString inTrash;
    if (desktopTrash && QFile::moveToTrash(path, &inTrash)) {
        trashedTo_ = inTrash;
        return true;
    }
    if (!makeFolder(fallbackFolder))
        return false;
    const QFileInfo info = entryOf(path);
    QString target = fallbackFolder + QLatin1Char('/') + info.fileName();
    // A taken name gets a number after its ending: brief.txt, then brief.txt (2), then brief.txt
    // (3).
    for (int n = 2; entryOf(target).exists(); ++n)
        target =
            fallbackFolder + QLatin1Char('/') + info.fileName() + QStringLiteral(" (%1)").arg(n);
    if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(target).constData()) != 0)
        return fail(QStringLiteral("Löschen fehlgeschlagen: ") + path);
    trashedTo_ = target;
    return true;
}

bool FileOps::writeNew(const QString& path, const QByteArray& data) {
    error_.clear();
    if (entryOf(path).exists() || entryOf(path).isSymLink())
        return fail(QStringLiteral("Ziel existiert bereits: ") + path);
    if (!beforeStep("write", path))
        return fail(QStringLiteral("Datei konnte nicht angelegt werden: ") + path);
    QFile f(path);
    // NewOnly makes the opening itself fail if the file has appeared since the check above, so
    // nothing existing is overwritten.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return fail(QStringLiteral("Datei konnte nicht angelegt werden: ") + path);
    // The order matters: flush hands Qt's buffer to the system, and only then can fsync force
    // those bytes to the disk. A short write ends the chain, and the partial file is deleted.
    const bool ok = f.write(data) == data.size() && f.flush() && ::fsync(f.handle()) == 0;
    f.close();
    if (!ok) {
        QFile::remove(path);
        return fail(QStringLiteral("Datei konnte nicht angelegt werden: ") + path);
    }
    return true;
}

// A folder already present takes no step. mkpath also makes missing parents, together in one step.
bool FileOps::makeFolder(const QString& path) {
    const QFileInfo info = entryOf(path);
    if (info.isDir() && !info.isSymLink())
        return true;
    if (!beforeStep("folder", path))
        return fail(QStringLiteral("Verzeichnis nicht angelegt: ") + path);
    return QDir().mkpath(path) ? true : fail(QStringLiteral("Verzeichnis nicht angelegt: ") + path);
}

bool FileOps::open(const QString& path) {
    return openLocalPath(path);
}

bool FileOps::explore(const QString& folder) {
    return QFileInfo(folder).isDir() && openLocalPath(folder);
}

bool FileOps::start(const QString& program, const QStringList& arguments) {
    return startProgram(program, arguments);
}

FileOps& realFileOps() {
    // One object, made on the first call. Its callers share error_ and trashedTo_, which a later
    // operation overwrites.
    static FileOps ops;
    return ops;
}

// Steps count from 1, and 0 switches failAt or killAt off. Moving a folder that holds two files
// asks four times: folder, copy, copy, remove. With failAt 3 the second file is refused, with
// failAt 4 the source stays and the copy is taken back. SIGKILL cannot be caught, so killAt leaves
// the disk as it is at that step, with no clean-up.
bool FakeFileOps::beforeStep(const char*, const QString&) {
    ++steps;
    if (killAt > 0 && steps == killAt)
        ::kill(::getpid(), SIGKILL);
    return !(failAt > 0 && steps == failAt);
}

bool FakeFileOps::open(const QString& path) {
    opened << QStringLiteral("open ") + path;
    return true;
}

bool FakeFileOps::explore(const QString& folder) {
    opened << QStringLiteral("explore ") + folder;
    return true;
}

bool FakeFileOps::start(const QString& program, const QStringList& arguments) {
    // Noted as one line, such as start prog a b; nothing is run.
    opened << (QStringList{QStringLiteral("start"), program} + arguments).join(QLatin1Char(' '));
    return true;
}

}  // namespace vx::os
