#pragma once

#include "apps/screens/ScreenWindows.h"

namespace vx::screens {

// List windows caught just after a rule refused their save: the window stays open with the
// record still being edited. Appended to `windows`.
void addRefusedSaves(std::vector<ScreenWindow>& windows);

}  // namespace vx::screens
