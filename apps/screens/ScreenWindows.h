#pragma once

#include "platform/ui/Catalogue.h"

#include <vector>

namespace vx::screens {

// Every window of the catalogue as the subsystems registered it, after the tool's own demo
// window, in the order they are shown. The PNG is named after the class name.
std::vector<ui::WindowEntry> screenWindows();

}  // namespace vx::screens
