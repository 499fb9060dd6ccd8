#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace vx::os {

// Hands a URL to the desktop (browser, mail program, file manager).
// The caller builds and checks the URL; this only opens it.
bool openUrl(const QUrl& url);

// Opens an existing local file or folder with the desktop's default program.
bool openLocalPath(const QString& path);

// Starts an outside program detached, with an argument list and never through a shell.
bool startProgram(const QString& program, const QStringList& arguments,
                  const QString& workingFolder = {});

// Hook for tests: while set, openUrl and openLocalPath report here instead of the desktop.
using UrlSink = bool (*)(const QUrl&);
void setUrlSink(UrlSink sink);

}  // namespace vx::os
