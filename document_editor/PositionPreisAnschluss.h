#pragma once

#include <functional>

namespace vx::beleg {

class Kontext;
class PositionMenge;

// Connects the quantity and run changes of `menge` to the article's price check on the data
// module's tables and the client's price-finding settings: the scale price of the new quantity
// is offered, a discount withdrawn and the levy code checked. `sichtbar` tells whether the
// editor is shown, `pruefen` whether its price check is on (the user works on the position).
void PreisPruefungAnschliessen(PositionMenge& menge, Kontext& k, std::function<bool()> sichtbar,
                               std::function<bool()> pruefen);

}  // namespace vx::beleg
