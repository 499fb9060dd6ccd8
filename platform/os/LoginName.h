#pragma once

#include <QString>

namespace vx::os {

// Account name of the running process; empty when the system gives none.
QString loginName();

}  // namespace vx::os
