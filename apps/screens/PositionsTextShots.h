#pragma once

#include "platform/ui/Catalogue.h"

namespace vx::screens {

// The editor of the screen-printing edition on an offer whose production position has a text
// in two sections, one of them printed on offers (bold), and three priced runs.
void addPositionsTextShots(ui::Catalogue& windows);

}  // namespace vx::screens
