#pragma once

class TFormAdressen;

namespace vx::ui {
class Catalogue;
}

namespace vx::addresses {

class RememberedItems;

// Adds the remembered-address items to the address list, once.
RememberedItems* attachRememberedItems(TFormAdressen& form);
// The address list's "Vertreter-Zuweisung ändern".
void registerRememberedCommands(ui::Catalogue& catalogue);

}  // namespace vx::addresses
