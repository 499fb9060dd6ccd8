#pragma once

#include <functional>

namespace vx::addresses {
class BankAccountRules;
}
namespace vx::ui {
class Catalogue;
}

namespace vx::accounting::payments {

// The bank lists of addresses and of the client: their windows, the pickers
// "BankverbindungWaehlen" (argument "adresseId": the address a new connection belongs to while
// the caller shows another's) and "MandantBankWaehlen", and the main window's item that keeps
// the client's accounts. `kontenRegeln` answers the address accounts' rules (nullptr: none).
void registerBanken(ui::Catalogue& c, std::function<addresses::BankAccountRules*()> kontenRegeln);

}  // namespace vx::accounting::payments
