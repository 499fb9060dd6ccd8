#pragma once

namespace vx::ui {
class Catalogue;
}

class TFormAnsprechpartner;

namespace vx::addresses {

// The contact-person window (also the selection routine "AnsprechpartnerWaehlen", whose
// argument "adresseId" names the address whose persons are offered and "ansprechpartnerId" the
// person to stand on) and the overview of all contact persons (menu item
// "Ansprechpartnerbersicht1").
void registerContactWindows(ui::Catalogue& catalogue);

// The contact-person window of the run, made on first use; nullptr while no data module is
// open.
TFormAnsprechpartner* formAnsprechpartner();
// The same without making one (nullptr when there is none, as after the end's release).
TFormAnsprechpartner* existingFormAnsprechpartner();

}  // namespace vx::addresses
