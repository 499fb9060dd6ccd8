/*
 * Sends URLs and local paths through openUrl(), so a sink set for tests catches both;
 * startProgram() does not pass through it.
 */
#include "platform/os/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

namespace vx::os {

namespace {
UrlSink& sink() {
    static UrlSink s = nullptr;
    return s;
}
}  // namespace

void setUrlSink(UrlSink s) {
    sink() = s;
}

bool openUrl(const QUrl& url) {
    if (!url.isValid())
        return false;
    if (sink())
        return sink()(url);
    return QDesktopServices::openUrl(url);
}

bool openLocalPath(const QString& path) {
    // Checked here, so a missing file reaches neither the sink nor the desktop.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    return openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

bool startProgram(const QString& program, const QStringList& arguments,
                  const QString& workingFolder) {
    if (program.isEmpty())
        return false;
    // True means the program was started; how it ends is not reported.
    return QProcess::startDetached(program, arguments, workingFolder);
}

}  // namespace vx::os
