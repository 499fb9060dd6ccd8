#pragma once

#include "platform/ui/Catalogue.h"

namespace vx::screens {

// The address list's pages "Ansprechpartner", "Zusatzadressen" and "Bank", each shown on the
// first and on the second address, with two sample rows of each kind per address: the pages
// follow the address as the list moves. Registered with the screens tool's windows.
void addAddressDetailShots(ui::Catalogue& windows);

}  // namespace vx::screens
