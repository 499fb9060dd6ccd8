#pragma once

#include <QString>

namespace vx::print {

// `path` itself when no file of that name exists, else the first free "name (n).ext" beside it,
// so that output the program names never replaces a file.
QString freeFileName(const QString& path);

}  // namespace vx::print
