#pragma once

#include "platform/ui/Catalogue.h"

namespace vx::screens {

class ModalPictures;

// The document editor on the first position of the sample invoice, bought at a fifth below its
// price; Enter in the unit price opens the price calculation, whose picture is
// TDlgBelegKalkulation. Registered with the screens tool's windows.
void addEditorKalkulation(ui::Catalogue& windows, ModalPictures& pictures);

}  // namespace vx::screens
