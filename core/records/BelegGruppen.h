#pragma once

#include <QString>

namespace vx::core {

// The document groups 1 .. 10 by name ("Angebot" .. "Schnell-Brief"); empty for any other.
QString belegGruppeName(int gruppe);

}  // namespace vx::core
