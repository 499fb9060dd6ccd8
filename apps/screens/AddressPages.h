#pragma once

#include "platform/ui/Catalogue.h"

namespace vx::screens {

// The address list opened on its keyword page, its filter page and in mark mode with a marked
// address; the list of marked addresses and the choice of their contact persons; the
// distribution lists and the options of the mail-merge control file. Registered
// with the screens tool's windows.
void addAddressPages(ui::Catalogue& windows);

}  // namespace vx::screens
