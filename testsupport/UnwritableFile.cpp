/*
 * Makes a file unwritable for the lifetime of an object, first by permission bits and, if that is
 * not enough, by Linux's immutable flag. The destructor undoes both; tests ask active() whether it
 * worked.
 */
#include "testsupport/UnwritableFile.h"

#include <QFile>
#include <QFileInfo>

#ifdef __linux__
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace vx::test {

namespace {

// Sets or clears the file's immutable flag; false where the file system or the process's
// capabilities do not allow it.
bool setImmutable(const QString& path, bool on) {
#ifdef __linux__
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        // Changes one bit of the flags just read, so the file's other attributes survive.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
#else
    Q_UNUSED(path);
    Q_UNUSED(on);
    return false;
#endif
}

}  // namespace

UnwritableFile::UnwritableFile(const QString& path)
    : path_(path), permissions_(QFile::permissions(path)) {
    QFile::setPermissions(path, permissions_ & ~(QFile::WriteOwner | QFile::WriteUser |
                                                 QFile::WriteGroup | QFile::WriteOther));
    // Root may write despite the permission bits. The flag comes second because an immutable file
    // refuses permission changes.
    if (QFileInfo(path).isWritable())
        immutable_ = setImmutable(path, true);
}

UnwritableFile::~UnwritableFile() {
    // Must precede restoring the permissions, which would fail on an immutable file.
    if (immutable_)
        setImmutable(path_, false);
    QFile::setPermissions(path_, permissions_);
}

bool UnwritableFile::active() const {
    return !QFileInfo(path_).isWritable();
}

}  // namespace vx::test
