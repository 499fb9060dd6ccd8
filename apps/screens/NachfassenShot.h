#pragma once

#include "platform/ui/Catalogue.h"

namespace vx::screens {

// The offer follow-up dialog (TDlgAngebotNachfassen) on an active follow-up task of offer 1023
// with two earlier contacts, the days preset to 14 and a contact being written. Registered with
// the screens tool's windows.
void addNachfassenShot(ui::Catalogue& windows);

}  // namespace vx::screens
