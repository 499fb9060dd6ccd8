#pragma once

#include <QString>
#include <QStringList>

namespace vx::batch {

// Writes `lines` as UTF-8 text lines to `path`. With `replace` (a name the user confirmed) an
// existing file is replaced as a whole, never left half written. Otherwise an existing file is
// kept: the log then goes to the first free name "<name>-2.<ext>", "<name>-3.<ext>" ... beside
// it. Returns the file written, empty on failure.
QString writeLogFile(const QString& path, const QStringList& lines, bool replace = false);

}  // namespace vx::batch
