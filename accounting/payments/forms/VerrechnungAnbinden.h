#pragma once

class TFormOffenePosten;

namespace vx::accounting::payments {

// The open-items window's commands of allocating and writing off payments: "Verrechnen"
// with the pending unspecific payment, "Verrechnungen anzeigen", "Betrag auszahlen",
// "Restbetrag ausbuchen" as dunning fees or overpayment, "Fibu-Kommentar anzeigen" and the
// overview of all credits; the window's own keys reach them.
void verrechnungAnbinden(TFormOffenePosten& form);

}  // namespace vx::accounting::payments
