#pragma once

#include "platform/ui/Catalogue.h"

namespace vx::screens {

// The position dialog of the screen-printing edition on the first position of the sample
// invoice: taking it over (mode 1) and giving it its object location (mode 3).
void addPosCopySVShots(ui::Catalogue& windows);

}  // namespace vx::screens
