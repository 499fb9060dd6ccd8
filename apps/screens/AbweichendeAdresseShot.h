#pragma once

#include "platform/ui/Catalogue.h"

namespace vx::screens {

class ModalPictures;

// The document editor on the sample invoice in edit, whose delivery address goes to a
// warehouse; the button opens the deviating address's form, whose picture is
// TFormBelegAdresse_Lieferadresse. Registered with the screens tool's windows.
void addAbweichendeAdresse(ui::Catalogue& windows, ModalPictures& pictures);

}  // namespace vx::screens
