#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace vx::printforms {

// The file work of the fax hand-over, replaceable so that a held spool file and the waits for
// it can be played through.
struct SpoolFileOps {
    // Appends `bytes`; false while the fax driver still holds the file. Default: the file.
    std::function<bool(const QString& path, const QByteArray& bytes)> append;
    // Waits `milliseconds` with the window messages turning. Default: the event loop.
    std::function<void(int milliseconds)> wait;
};

// Hands a fax run's spool file to the converter's folder: without `extension` the control
// text goes after a line break into the spool file, which is then copied to `target`; with
// one the spool file is copied and the control text goes into the target's name with its
// "ps" replaced by the extension. A copy never replaces a file. The spool file is deleted
// then, when it is a regular file. False after the message why not.
bool FaxSpoolHandOver(const QString& spool, const QString& target, const QString& extension,
                      const QString& controlText, const SpoolFileOps& ops = {});

}  // namespace vx::printforms
