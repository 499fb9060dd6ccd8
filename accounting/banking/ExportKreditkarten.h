#pragma once

#include "accounting/banking/BankLauf.h"

#include <functional>

class TDatenModul;

namespace vx::addresses {
class BankAccountRules;
}
namespace vx::accounting::exports {
class ExportRun;
}

namespace vx::accounting::banking {

// The amount in its shortest form with a decimal comma: "99,9", "100", "1234,56".
QString KurzerBetrag(double betrag);

// Writes the card charges of the marked receivables as a pending file of `run`
// ("DTAus/yyyymmdd.csv" in the client's data folder, owner-only, asked before an existing one is
// replaced). Card number and check code are opened through `rules` only while their line is
// written and never reach a box or a log. A stopped run (JobAktiv clear) has dropped its file.
BankLauf ExportKreditkarten(TDatenModul& dm, addresses::BankAccountRules& rules,
                            exports::ExportRun& run);

// The whole run: the list, then `buchen` (the run's booking step, may be empty) in one
// transaction, then the list put in place; nothing is booked and no list is left when any of it
// fails.
BankLauf KreditkartenLauf(TDatenModul& dm, addresses::BankAccountRules& rules,
                          const std::function<bool(const BankLauf&)>& buchen = {});

}  // namespace vx::accounting::banking
