#pragma once

#include <QString>
#include <QStringList>

namespace vx::batch {

// Writes `lines` as UTF-8 text lines to `path`. An existing file is never replaced: the log then
// goes to the first free name "<name>-2.<ext>", "<name>-3.<ext>" ... beside it. Returns the file
// written, empty on failure.
QString writeLogFile(const QString& path, const QStringList& lines);

}  // namespace vx::batch
