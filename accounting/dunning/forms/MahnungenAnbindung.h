#pragma once

#include <functional>

class TFormOffenePosten;

namespace vx::accounting::dunning {

class MahnLauf;

// Connects the dunning commands of the open-items list: the dunning run (Ctrl+P, the menus and
// the pop-up), "OP nie anmahnen", aligning items with their payment terms, cancelling letters
// from a date, deleting an item's last letter, and the letters grid's colours. `lauf` gives the
// program's dunning run.
void mahnungenAnbinden(TFormOffenePosten& form, std::function<MahnLauf*()> lauf);

}  // namespace vx::accounting::dunning
