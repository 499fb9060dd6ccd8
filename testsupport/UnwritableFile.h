#pragma once

#include <QFileDevice>
#include <QString>

namespace vx::test {

// Makes a file unwritable for this process until the end of the scope. The permissions lose
// their write bits; where that does not stop the process (root), the file is marked immutable,
// which stops root too. active() tells whether the file can no longer be written.
class UnwritableFile {
public:
    explicit UnwritableFile(const QString& path);
    ~UnwritableFile();
    UnwritableFile(const UnwritableFile&) = delete;
    UnwritableFile& operator=(const UnwritableFile&) = delete;

    bool active() const;

private:
    QString path_;
    QFileDevice::Permissions permissions_;
    bool immutable_ = false;
};

}  // namespace vx::test
