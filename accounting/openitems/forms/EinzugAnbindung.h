#pragma once

#include "accounting/banking/BankChecks.h"

#include <functional>
#include <optional>
#include <vector>

class TFormOffenePosten;

namespace vx::accounting::banking {
class BankJobs;
}

namespace vx::accounting::openitems {

// What the debit view needs from the program: the address notes for a debit, the bank jobs of
// the runner and the choice of the client's account when it keeps several.
struct EinzugPorts {
    std::function<bool(int adresseId)> adressInfoPruefen;
    std::function<banking::BankJobs*()> bankJobs;
    std::function<std::optional<banking::BankKonto>(const std::vector<banking::BankKonto>&)>
        firmenBankWaehlen;
};

// The debit view of the open-items list: entering and leaving it, the run date, marking one
// item (Enter, Space, double click) or all due ones, removing the marks, and the run.
void einzugAnbinden(TFormOffenePosten& f, EinzugPorts ports);

}  // namespace vx::accounting::openitems
