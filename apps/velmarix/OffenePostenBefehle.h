#pragma once

#include "accounting/openitems/ScheckdruckLauf.h"

#include <optional>

class TFormOffenePosten;

namespace vx::app {

// The open-items list's commands that lead into the program's other windows and prints: the
// item's invoice in the document editor (Ctrl+R), its address in the address editor, the list
// print "LiOffenePosten" and the two customer statistics.
void offenePostenBefehleAnbinden(TFormOffenePosten& form);

// Where a failed check of a debit run takes the user: with several accounts per address the
// address list on the address's bank page and the address selection; the address editor on its
// page of the kind of debit. Nothing when the window is not there.
void einzugBankverbindungenZeigen(TFormOffenePosten& form, int adresseId);
void einzugLastschriftZeigen(TFormOffenePosten& form, int adresseId);

// The cheque run's options dialog, its review of each supplier beside the list, the supplier in
// the list's status bar and the cheque form "Scheck" over the supplier's sum; nothing while the
// review may not open.
std::optional<accounting::openitems::ScheckdruckPorts> scheckdruckPorts(TFormOffenePosten& form);

// The credits window's "Liste drucken": the credits shown, through the list print "LiGuthaben".
void guthabenListeDrucken();

}  // namespace vx::app
