#pragma once

#include "platform/ui/Catalogue.h"

namespace vx::screens {

class ModalPictures;

// The client settings on their "Artikel" page; its "Preisfindung" button opens the scheme list,
// whose picture is TFormPreisfindung_Auswahl. Registered with the screens tool's windows.
void addEinstellungenPreisfindung(ui::Catalogue& windows, ModalPictures& pictures);

}  // namespace vx::screens
