#pragma once

class TDatenModul;

namespace vx::accounting {

// Cancels the ordinary payable `opId` in one step under the booking lock: its allocations go
// back to their payments (out of them for a supplier credit), an exported one stays as
// reversed, and the payable stays as cancelled. False for a payable cancelled already, and
// after the message when the step failed; nothing is written then.
bool EingangsrechnungStornieren(TDatenModul& dm, int opId);

// Cancels the supplier credit `opId` in one step under the booking lock: its credit payment is
// taken back from every item it was offset against and removed, and the credit stays as
// cancelled. An offset already exported refuses it; nothing is written then.
bool VerbindlichkeitStornieren(TDatenModul& dm, int opId);

}  // namespace vx::accounting
