#pragma once

class TFormOffenePosten;

namespace vx::accounting::payments {

// The open-items window's commands of allocating and writing off payments: "Verrechnen"
// (Ctrl+V) with the pending unspecific payment, "Verrechnungen anzeigen", "Betrag auszahlen",
// "Restbetrag ausbuchen" as dunning fees or overpayment, and "Fibu-Kommentar anzeigen".
void verrechnungAnbinden(TFormOffenePosten& form);

}  // namespace vx::accounting::payments
