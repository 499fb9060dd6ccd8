#pragma once

#include <QString>

namespace vx::core {

// Two files of the same size and contents, compared in blocks of 64 KB; false when either is
// missing or no regular file.
bool FilesAreEqual(const QString& a, const QString& b);

}  // namespace vx::core
