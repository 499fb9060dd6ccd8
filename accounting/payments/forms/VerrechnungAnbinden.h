#pragma once

class TFormOffenePosten;

namespace vx::accounting::payments {

// The open-items window's commands of allocating and writing off payments: "Verrechnen"
// (Ctrl+V) with the pending unspecific payment, "Verrechnungen anzeigen", "Betrag auszahlen",
// "Restbetrag ausbuchen" as dunning fees or overpayment, "Fibu-Kommentar anzeigen" and the
// overview of all credits (Ctrl+G).
void verrechnungAnbinden(TFormOffenePosten& form);

}  // namespace vx::accounting::payments
