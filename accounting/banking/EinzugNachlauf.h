#pragma once

class TDatenModul;

namespace vx::batch {
class JobContext;
}

namespace vx::accounting::banking {

struct EinzugLauf;

// Job 28: cancels the payments of the booked run of `e.auftrag.laufDatum` ("BEZ" for
// receivables, "DTA" for payables; card payments stay) in one transaction, and takes an
// instalment payer's last instalment date back by his interval where the run had set it.
// `e.gebucht` gets the number cancelled; a refusal (`e.fehler`) or an abort cancels none.
void EinzugStornieren(batch::JobContext& job, TDatenModul& dm, EinzugLauf& e);

// Job 29: writes the bank file of the booked run again from its payments (`e.auftrag` with
// Erneuern, and for the discount return its corrections booked with the file as one unit).
void EinzugErneuern(batch::JobContext& job, TDatenModul& dm, EinzugLauf& e);

}  // namespace vx::accounting::banking
