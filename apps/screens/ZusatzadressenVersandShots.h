#pragma once

#include "platform/ui/Catalogue.h"

namespace vx::screens {

// The additional addresses of the first sample address chosen for a document
// (TFormZusatzadressen_Auswahl), the scanner dialog of the dispatch registration waiting for
// the shipment number of sample invoice 1 (TDlgBelegAusfuehrung_Versandnummer) and the dialog
// for numbers typed by hand (TDlgBelegAusMan). Registered with the screens tool's windows.
void addZusatzadressenVersand(ui::Catalogue& windows);

}  // namespace vx::screens
