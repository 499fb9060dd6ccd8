#pragma once

#include "accounting/DebKtoPoolPorts.h"

class TDatenModul;

namespace vx::documents {
struct BelegDaten;
}

namespace vx::accounting {

// Gives the address a new debtor (`debitor`) or creditor account from the client's counter and
// stores it; the number, or -1 when the address is not found, already has one or no number
// could be drawn or stored. Draws a number, so it never runs inside an open transaction; a
// store that fails gives the number back while it is the last drawn, else logs the gap.
int AssignDebKredKto(TDatenModul& dm, int adresseId, bool debitor);

// Makes sure the document to be booked has a debtor account: the address's, taken over, newly
// assigned or a collective account of the pool, after asking as the client's collective-account
// mode says. True when the booking may go on.
bool DebitorenKontoPruefen(TDatenModul& dm, const documents::BelegDaten& b,
                           const DebKtoPoolPorts& pool = {});

}  // namespace vx::accounting
