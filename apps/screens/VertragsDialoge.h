#pragma once

#include "platform/ui/Catalogue.h"

namespace vx::screens {

// The contracts run dialog as the run for one address opens it, with the last choices and an
// alternative print definition, and the invoicing of delivery notes restricted to a customer
// with collective invoices. Registered with the screens tool's windows.
void addVertragsDialoge(ui::Catalogue& windows);

}  // namespace vx::screens
