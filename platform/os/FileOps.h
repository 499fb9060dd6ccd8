#pragma once

#include <QString>
#include <QStringList>

namespace vx::os {

// The file steps of the file archive. Each answers whether it got done and leaves the source
// as it was when it did not; lastError() says why. Every step that writes, renames or deletes
// passes beforeStep() first, where a test's fake can fail it or end the process.
class FileOps {
public:
    virtual ~FileOps() = default;

    // Copies the file or folder `source` to `target` (which must not exist), without following
    // symbolic links, flushed to disk and compared with the source; a target left half-written
    // is removed.
    bool copy(const QString& source, const QString& target);
    // Copy, check, then delete the source.
    bool move(const QString& source, const QString& target);
    // Renames within one file system; never replaces an existing target.
    bool rename(const QString& from, const QString& to);
    // Deletes a file, or a folder with its contents, without following symbolic links.
    bool remove(const QString& path);
    // Moves a file or folder to the desktop's trash, else into `fallbackFolder` (created when
    // missing) under a name not taken yet.
    bool trash(const QString& path, const QString& fallbackFolder);
    // Where the last trash() put its file, so that it can be taken back; empty when unknown.
    const QString& trashedTo() const { return trashedTo_; }
    // Writes `data` as the new file `path` (which must not exist), flushed to disk; a file left
    // half-written is removed.
    bool writeNew(const QString& path, const QByteArray& data);
    // Creates a folder with all missing parents.
    bool makeFolder(const QString& path);

    // Opens an existing file with its program, shows an existing folder, or starts a program
    // with an argument list (never through a shell).
    virtual bool open(const QString& path);
    virtual bool explore(const QString& folder);
    virtual bool start(const QString& program, const QStringList& arguments);

    // Off: trash() always uses its fallback folder (for tests, which keep out of the desktop's
    // trash).
    bool desktopTrash = true;

    // Whether the user stopped the last step, and the reason of the last failure.
    bool aborted() const { return aborted_; }
    const QString& lastError() const { return error_; }

    // The same size and contents (read in blocks of 64 KB); false when either is no readable
    // regular file.
    static bool sameContents(const QString& a, const QString& b);

protected:
    // Called before each step that changes files (`what`: "copy", "rename", "remove",
    // "trash", "folder", "write"); false fails the step.
    virtual bool beforeStep(const char* what, const QString& path);

private:
    bool copyFile(const QString& source, const QString& target);
    bool copyFolder(const QString& source, const QString& target);
    bool fail(const QString& why);

    bool aborted_ = false;
    QString error_;
    QString trashedTo_;
};

// The real file steps, for the program.
FileOps& realFileOps();

// A fake for tests: counts the changing steps and fails the `failAt`-th one, or ends the
// process with SIGKILL at the `killAt`-th one (0: never); the desktop calls are only recorded.
class FakeFileOps final : public FileOps {
public:
    int failAt = 0;
    int killAt = 0;
    int steps = 0;
    QStringList opened;  // "open <path>", "explore <folder>", "start <program> <args...>"

    bool open(const QString& path) override;
    bool explore(const QString& folder) override;
    bool start(const QString& program, const QStringList& arguments) override;

protected:
    bool beforeStep(const char* what, const QString& path) override;
};

}  // namespace vx::os
