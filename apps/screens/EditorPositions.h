#pragma once

#include "platform/ui/Catalogue.h"

namespace vx::screens {

// The document editor in edit state on an empty invoice, with an address typed by its number
// and two positions typed by article number, one of them the sample set. Registered with the
// screens tool's windows.
void addEditorPositions(ui::Catalogue& windows);

}  // namespace vx::screens
