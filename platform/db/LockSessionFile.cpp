#include "platform/db/LockSessionFile.h"

#include "platform/db/DbError.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

namespace vx::db {

namespace {

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Opens for the lock only; read access is enough for flock().
int openExisting(const QString& path) {
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
}

}  // namespace

LockSessionFile::LockSessionFile(const QString& folder, const QString& name)
    : path_(QDir(folder).absoluteFilePath(name)) {
    // The file appears under its final name only once it is locked, so that a process clearing
    // stale sessions never mistakes a starting one for a dead one.
    const QString draft = QDir(folder).absoluteFilePath("." + name + ".neu");
    const QByteArray draftName = QFile::encodeName(draft);
    fd_ = ::open(draftName.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd_ < 0)
        throw DbError(ErrorCode::StoreUnavailable,
                      QString("Die Sitzungsdatei %1 kann nicht angelegt werden: %2")
                          .arg(QDir::toNativeSeparators(draft), systemError()));
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0 ||
        ::rename(draftName.constData(), QFile::encodeName(path_).constData()) != 0) {
        const QString reason = systemError();
        ::unlink(draftName.constData());
        ::close(fd_);
        fd_ = -1;
        throw DbError(ErrorCode::StoreUnavailable,
                      QString("Die Sitzungsdatei %1 kann nicht gesperrt werden: %2")
                          .arg(QDir::toNativeSeparators(path_), reason));
    }
}

LockSessionFile::~LockSessionFile() {
    if (fd_ < 0)
        return;
    ::unlink(QFile::encodeName(path_).constData());
    ::close(fd_);
}

bool LockSessionFile::isHeld(const QString& path) {
    const int fd = openExisting(path);
    if (fd < 0)
        return errno != ENOENT;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

bool LockSessionFile::removeIfUnheld(const QString& path) {
    const int fd = openExisting(path);
    if (fd < 0)
        return errno == ENOENT;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    // Removed while we hold it: anyone who opened it meanwhile finds it unheld after us and
    // reaches the same verdict.
    ::unlink(QFile::encodeName(path).constData());
    ::close(fd);
    return true;
}

}  // namespace vx::db
