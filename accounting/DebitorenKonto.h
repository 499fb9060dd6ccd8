#pragma once

class TDatenModul;

namespace vx::documents {
struct BelegDaten;
}

namespace vx::accounting {

// Gives the address a new debtor (`debitor`) or creditor account from the client's counter and
// stores it; the number, or -1 when the address is not found, already has one or no number
// could be drawn. Draws a number, so it never runs inside an open transaction.
int AssignDebKredKto(TDatenModul& dm, int adresseId, bool debitor);

// Makes sure the document to be booked has a debtor account: the address's, taken over or
// newly assigned after asking. True when the booking may go on.
bool DebitorenKontoPruefen(TDatenModul& dm, const documents::BelegDaten& b);

}  // namespace vx::accounting
