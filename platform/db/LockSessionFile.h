#pragma once

#include <QString>

namespace vx::db {

// A file that one process keeps under an exclusive operating-system lock for as long as it lives.
// The kernel drops the lock when the process ends in any way, so a file nobody holds belongs to
// a session that is over. flock() locks belong to the open file, which means two sessions of one
// process also see each other as alive; the descriptor is not inherited by started programs.
class LockSessionFile {
public:
    // Creates `folder`/`name` already locked. Throws DbError(StoreUnavailable).
    LockSessionFile(const QString& folder, const QString& name);
    ~LockSessionFile();  // removes the file, then releases the lock
    LockSessionFile(const LockSessionFile&) = delete;
    LockSessionFile& operator=(const LockSessionFile&) = delete;

    QString path() const { return path_; }

    // True when some process holds the file at `path`. A file that cannot be checked counts as
    // held, so that no live session loses its locks on a guess.
    static bool isHeld(const QString& path);
    // Removes the file when nobody holds it (or it is gone already); true when the session is over.
    static bool removeIfUnheld(const QString& path);

private:
    QString path_;
    int fd_ = -1;
};

}  // namespace vx::db
