#pragma once

#include "platform/ui/Catalogue.h"

namespace vx::screens {

// The document list with its Beleg menu open on the invoices and on the delivery notes, and the
// period dialog laid out for a group print of invoices with last month preset. Registered with
// the screens tool's windows.
void addDocumentListCommands(ui::Catalogue& windows);

}  // namespace vx::screens
