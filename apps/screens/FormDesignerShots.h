#pragma once

#include "platform/ui/Catalogue.h"

namespace vx::screens {

class ModalPictures;

// The form designer with its find dialog open over the form text, and with the link question
// of a word double-clicked in the form text. Registered with the screens tool's windows.
void addFormDesignerShots(ui::Catalogue& windows, ModalPictures& pictures);

}  // namespace vx::screens
