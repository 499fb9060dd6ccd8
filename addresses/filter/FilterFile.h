#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vx::addresses {

// Text files for the other program generation: Windows-1252, each line ended by CR LF; a
// character the code page lacks becomes "?".
bool writeAnsiLines(const QString& path, const QStringList& lines);
// The lines of such a file (UTF-8 when the bytes are valid UTF-8); nullopt when it cannot be
// read.
std::optional<QStringList> readAnsiLines(const QString& path);

// The address filter files (".fad"): one filter line per line, nothing else.
bool SaveFilterFile(const QString& path, const QStringList& lines);
std::optional<QStringList> LoadFilterFile(const QString& path);

}  // namespace vx::addresses
