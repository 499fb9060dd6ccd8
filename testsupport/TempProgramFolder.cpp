/*
 * Redirects the process to a temporary home and program folder and undoes it on destruction. The
 * constructor creates the folders, then points environment variables and the user registry at
 * them, while setEnv notes each old value for the destructor. The environment belongs to the whole
 * process, so overlapping instances must end in reverse order.
 */
#include "testsupport/TempProgramFolder.h"

#include "platform/os/UserRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vx::test {

TempProgramFolder::TempProgramFolder() : root_(QDir::tempPath() + "/vx-test-XXXXXX") {
    // Without a temporary folder nothing is redirected and programFolder_ stays empty; callers
    // find out through isValid().
    if (!root_.isValid())
        return;
    QDir root(root_.path());
    root.mkpath("Velmarix");
    root.mkpath("home/.config");
    root.mkpath("home/.local/share");
    root.mkpath("home/.cache");
    programFolder_ = root.absoluteFilePath("Velmarix");
    setEnv("VELMARIX_DIR", programFolder_);
    setEnv("HOME", root.absoluteFilePath("home"));
    setEnv("XDG_CONFIG_HOME", root.absoluteFilePath("home/.config"));
    setEnv("XDG_DATA_HOME", root.absoluteFilePath("home/.local/share"));
    setEnv("XDG_CACHE_HOME", root.absoluteFilePath("home/.cache"));
    os::redirectUserRegistry(root.absoluteFilePath("home"));
}

TempProgramFolder::~TempProgramFolder() {
    os::redirectUserRegistry({});
    // Restored newest first: had a name been set twice, its oldest value would be written last and
    // win. root_ deletes the folder after this body, when nothing points there any more.
    for (auto it = savedEnv_.rbegin(); it != savedEnv_.rend(); ++it) {
        if (it->second)
            qputenv(it->first.constData(), *it->second);
        else
            qunsetenv(it->first.constData());
    }
}

void TempProgramFolder::setEnv(const char* name, const QString& value) {
    std::optional<QByteArray> old;
    // An unset variable is kept as nullopt, apart from one set to an empty value, so that the
    // destructor can unset it again.
    if (qEnvironmentVariableIsSet(name))
        old = qgetenv(name);
    savedEnv_.emplace_back(QByteArray(name), old);
    qputenv(name, value.toUtf8());
}

QString TempProgramFolder::filePath(const QString& relative) const {
    return QDir(programFolder_).absoluteFilePath(relative);
}

QString TempProgramFolder::dataFolder() const {
    const QString p = filePath("Daten");
    QDir().mkpath(p);
    return p;
}

QString TempProgramFolder::writeFile(const QString& relative, const QByteArray& bytes) const {
    const QString p = filePath(relative);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    // Truncate replaces an existing file, so no old tail survives a shorter text.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    return p;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace vx::test
