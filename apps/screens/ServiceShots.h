#pragma once

#include "platform/ui/Catalogue.h"

namespace vx::addresses {
class LeistungRegeln;
}

namespace vx::screens {

// Three services of address `adresse`, the second marked, once.
void sampleServices(addresses::LeistungRegeln& regeln, int adresse);

// The address list on its "Leistungen" page with three open services of the first address,
// one of them marked. Registered with the screens tool's windows.
void addServiceShots(ui::Catalogue& windows);

}  // namespace vx::screens
