#pragma once

#include "platform/ui/Catalogue.h"

namespace vx::screens {

// The field chooser opened on the documents' table and the form text modules' window with a
// few modules. Registered with the screens tool's windows.
void addFormDesignAidsShots(ui::Catalogue& windows);

}  // namespace vx::screens
