#pragma once

class TFormOffenePosten;

namespace vx::accounting::payments {

// "Stornieren" on the open-items window's page of the item's allocations: the current
// allocation is undone after its questions, its payment gets the amount back and the item opens
// again. An allocation whose payment is gone is refused.
void verrechnungStornoAnbinden(TFormOffenePosten& f);

}  // namespace vx::accounting::payments
