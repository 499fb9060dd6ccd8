#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <optional>
#include <utility>
#include <vector>

namespace vx::test {

// A fresh program folder for one test: VELMARIX_DIR, the user registry store and the user's
// home and data folders all point below one temporary folder, removed again at the end.
class TempProgramFolder {
public:
    TempProgramFolder();
    ~TempProgramFolder();
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    bool isValid() const { return root_.isValid(); }
    // Everything the test may write lies below root().
    QString root() const { return root_.path(); }
    // The program folder (VELMARIX_DIR).
    QString path() const { return programFolder_; }
    // Absolute path of `relative` below the program folder.
    QString filePath(const QString& relative) const;
    // The data folder "Daten" of the program folder (created).
    QString dataFolder() const;
    // Writes a file below the program folder (folders created), UTF-8 unless bytes are given.
    QString writeFile(const QString& relative, const QByteArray& bytes) const;

private:
    void setEnv(const char* name, const QString& value);

    QTemporaryDir root_;
    QString programFolder_;
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> savedEnv_;
};

// The bytes of the file at `path`; empty when it cannot be read.
QByteArray fileBytes(const QString& path);

}  // namespace vx::test
