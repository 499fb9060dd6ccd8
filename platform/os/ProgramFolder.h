#pragma once

#include <QString>

namespace vx::os {

// The folder that holds Velmarix.ini, the global tables, Daten/ and the logs:
// VELMARIX_DIR when set, else the folder of the executable.
QString programFolder();

// Absolute path of a file or folder below the program folder.
QString programPath(const QString& relative);

}  // namespace vx::os
