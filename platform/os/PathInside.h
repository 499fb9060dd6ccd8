#pragma once

#include <QString>

namespace vx::os {

// `path` is `folder` or lies below it, once ".." is resolved; where both exist, also with their
// links followed, so that a link inside the folder cannot lead out of it.
bool pathInside(const QString& path, const QString& folder);

}  // namespace vx::os
