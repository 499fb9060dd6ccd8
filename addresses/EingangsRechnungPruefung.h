#pragma once

class TDatenModul;

namespace vx::addresses {

// Whether the client takes incoming invoices: an accounting export format is chosen and the
// liabilities have a next number. Otherwise the user is told how to set it up.
bool EingangsRechnungenMoeglich(TDatenModul& dm);

// Readies the current address of TAdressen for its incoming invoices: a customer or other
// address becomes a supplier when the user wants it (Cancel stops), missing bank details are
// warned about, and a missing payables account is drawn from the client's counter, asked first
// unless the client assigns it without asking. A number drawn for a save that fails goes back
// to the counter. False when the invoices are not to open.
bool EingangsRechnungenVorbereiten(TDatenModul& dm);

}  // namespace vx::addresses
