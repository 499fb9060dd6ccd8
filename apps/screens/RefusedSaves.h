#pragma once

#include "platform/ui/Catalogue.h"

namespace vx::screens {

// List windows caught just after a rule refused their save: the window stays open with the
// record still being edited. Registered with the screens tool's windows.
void addRefusedSaves(ui::Catalogue& windows);

}  // namespace vx::screens
