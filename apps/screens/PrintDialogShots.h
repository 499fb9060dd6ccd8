#pragma once

#include "platform/ui/Catalogue.h"

namespace vx::screens {

// The label dialog set up for address labels with the default label sheet, and the print
// dialog of an invoice with its definition's entries shown. Registered with the screens
// tool's windows.
void addPrintDialogShots(ui::Catalogue& windows);

}  // namespace vx::screens
