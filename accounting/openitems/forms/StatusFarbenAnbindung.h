#pragma once

class TFormOffenePosten;

namespace vx::accounting::openitems {

// The list's status cell coloured by the item's state, the marked items of the debit view and
// the unfocused selection; a click on the status cell shows the state as the grid's hint for two
// seconds (`TimerGridHint`).
void statusFarbenAnbinden(TFormOffenePosten& form);

}  // namespace vx::accounting::openitems
