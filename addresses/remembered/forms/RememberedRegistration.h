#pragma once

class TFormAdressen;

namespace vx::addresses {

class RememberedItems;

// Adds the remembered-address items to the address list, once.
RememberedItems* attachRememberedItems(TFormAdressen& form);

}  // namespace vx::addresses
