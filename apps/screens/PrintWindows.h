#pragma once

#include "platform/ui/Catalogue.h"

namespace vx::screens {

class ModalPictures;

// The print definition "RE" of invoices with an entry on a printer slot and one on the PDF
// slot, and the sample invoice printed to PDF from the document list with its print log, the
// PDF and the log's picture in `pictures`; the editor's output dialog of that invoice.
void addPrintWindows(ui::Catalogue& catalogue, ModalPictures& pictures);

}  // namespace vx::screens
