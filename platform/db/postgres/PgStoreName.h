#pragma once

#include <QString>

namespace vx::db {

// The name of the store of `folder` on the server: its path below `mainFolder` (the program
// folder), folded to lower case, so that workstations that see the same folders name the same
// stores. At most 63 bytes, the server's limit for names.
QString pgStoreName(const QString& mainFolder, const QString& folder);

}  // namespace vx::db
