#pragma once

#include <QString>

namespace vx::core {

// Whether the folder exists; with `create` it is made first, with all missing parents. A folder
// still missing is reported as an error with its path.
bool CheckDirectory(const QString& path, bool create);

}  // namespace vx::core
