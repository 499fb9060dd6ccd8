#pragma once

#include "platform/ui/Catalogue.h"

namespace vx::screens {

// The main window of the administrator with the menu "&Wartung" and its "Adressen" items
// dropped down. Registered with the screens tool's windows.
void addWartungMenuShot(ui::Catalogue& windows);

}  // namespace vx::screens
