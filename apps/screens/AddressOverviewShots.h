#pragma once

#include "platform/ui/Catalogue.h"

namespace vx::screens {

// The address list's overviews: the open services of every address, the contracts of every
// address, and the "Verträge" page of one address. Registered with the screens tool's windows.
void addAddressOverviewShots(ui::Catalogue& windows);

}  // namespace vx::screens
