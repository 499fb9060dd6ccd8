#pragma once

#include "platform/ui/Catalogue.h"

namespace vx::screens {

// The surcharge rules' window over three rules of the sample client: one for every country and
// two German ones by weight and by total. Registered with the screens tool's windows.
void addZusatzRegeln(ui::Catalogue& windows);

}  // namespace vx::screens
