#pragma once

#include "platform/ui/Catalogue.h"

namespace vx::screens {

// The print definition "RE" of invoices with an entry on a printer slot and one on the PDF
// slot, and the sample invoice printed to PDF from the document list with its print log.
void addPrintWindows(ui::Catalogue& catalogue);

}  // namespace vx::screens
