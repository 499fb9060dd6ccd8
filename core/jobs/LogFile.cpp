/*
 * Builds the whole log in memory, then writes it in one of two ways: through a temporary file that
 * takes the target's place on commit, or into a newly created file under the first unused name.
 * Both return the path written, or an empty string on failure.
 */
#include "core/jobs/LogFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vx::batch {

namespace {

constexpr int kMaxNameTries = 10000;

// With n = 2, "run.a.txt" becomes "run.a-2.txt", since completeBaseName() drops just the last
// suffix.
QString candidate(const QFileInfo& wanted, int n) {
    if (n == 1)
        return wanted.absoluteFilePath();
    const QString suffix = wanted.suffix();
    QString name = wanted.completeBaseName() + QLatin1Char('-') + QString::number(n);
    if (!suffix.isEmpty())
        name += QLatin1Char('.') + suffix;
    return wanted.absoluteDir().filePath(name);
}

QByteArray logBytes(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

}  // namespace

QString writeLogFile(const QString& path, const QStringList& lines, bool replace) {
    const QFileInfo wanted(path);
    if (path.isEmpty() || wanted.fileName().isEmpty())
        return {};
    if (replace) {
        QSaveFile file(wanted.absoluteFilePath());
        const QByteArray bytes = logBytes(lines);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            return {};
        return file.fileName();
    }
    QFile file;
    bool opened = false;
    for (int n = 1; n <= kMaxNameTries && !opened; ++n) {
        file.setFileName(candidate(wanted, n));
        // NewOnly fails on an existing file, also on one that appeared just now.
        opened = file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
        // No file by that name means the open failed for another reason, such as a missing folder,
        // so further numbers would not help.
        if (!opened && !file.exists())
            break;
    }
    if (!opened)
        return {};
    const QByteArray bytes = logBytes(lines);
    const bool ok = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    // The file was created by this call, so removing the partial log destroys no earlier one.
    if (!ok) {
        file.remove();
        return {};
    }
    return file.fileName();
}

}  // namespace vx::batch
