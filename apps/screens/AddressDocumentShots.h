#pragma once

#include "platform/ui/Catalogue.h"

namespace vx::screens {

// The address list on its "Belege" page with the documents of the first address, and with
// their positions. Registered with the screens tool's windows.
void addAddressDocumentShots(ui::Catalogue& windows);

}  // namespace vx::screens
