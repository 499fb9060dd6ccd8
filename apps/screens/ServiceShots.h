#pragma once

#include "platform/ui/Catalogue.h"

namespace vx::screens {

// The address list on its "Leistungen" page with three open services of the first address,
// one of them marked. Registered with the screens tool's windows.
void addServiceShots(ui::Catalogue& windows);

}  // namespace vx::screens
