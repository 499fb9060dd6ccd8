#pragma once

#include "addresses/forms/TFormAdressen.h"

#include <functional>

namespace vx::ui {
class Catalogue;
}

namespace vx::addresses {

// The address list: its window in the catalogue, its creation at the start, the addresses
// module of the main window, the routine `AdresseWaehlen` and its release at the end. The word
// and phone searches are the index search dialog's, which the program hands in; without them
// their items stay disabled; so do the bank page's items without the bank rules' activation.
void registerAddressList(ui::Catalogue& catalogue, TFormAdressen::IndexSuche indexSuche = {},
                         TFormAdressen::TelefonSuche telefonSuche = {},
                         TFormAdressen::BankAktivierung bankAktivierung = {});

// Runs `extension` on the list when the start creates it (pages and items other parts of the
// addresses add).
void addAddressListExtension(std::function<void(TFormAdressen&)> extension);

// The single list of the run; nullptr before the start created it.
TFormAdressen* formAdressen();

// The list opened from anywhere by the global address key: take button shown but disabled,
// functions that would leave the list refused.
void adressenGlobal(QWidget* control);

}  // namespace vx::addresses
