#pragma once

class TDatenModul;

namespace vx::documents {

// Books the free amount of the current payment of TZahlungen out by a payment booking: `Konto`
// -1 dunning fees, -2 overpayment, another negative code itself, 0 a pay-out by transfer, a
// positive number a pay-out onto that account. True when it was saved.
bool GuthabenAusbuchen(TDatenModul& dm, int Konto);
// The same, and the payment's free amount goes with it in the same transaction: it loses the
// amount booked out (all of it under a code, the transferred amount for a pay-out).
bool ZahlungRestAuszahlen(TDatenModul& dm, int Konto);
// The same as a step of the caller's transaction: a failure throws and is left to the caller,
// which reports it once its transaction is rolled back.
void ZahlungRestAuszahlenImSchritt(TDatenModul& dm, int Konto);

}  // namespace vx::documents
