#pragma once

#include "platform/ui/Catalogue.h"

namespace vx::screens {

// The address list on its "Infos" page with an open and a done note, and the address editor
// on its "Rabatte" page with a group discount and an article discount. Registered with the
// screens tool's windows.
void addAddressInfoShots(ui::Catalogue& windows);

}  // namespace vx::screens
