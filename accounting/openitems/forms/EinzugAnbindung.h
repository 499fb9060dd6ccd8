#pragma once

#include "accounting/banking/BankChecks.h"
#include "accounting/openitems/ScheckdruckLauf.h"

#include <QDate>
#include <functional>
#include <optional>
#include <vector>

class TFormOffenePosten;

namespace vx::db {
class Table;
}

namespace vx::accounting::banking {
class BankJobs;
}

namespace vx::accounting::openitems {

// What the debit view needs from the program: the address notes for a debit, the bank jobs of
// the runner, the choice of the client's account when it keeps several, and the windows a
// failed check takes the user to: the address's bank connections, its kind of debit.
struct EinzugPorts {
    std::function<bool(int adresseId)> adressInfoPruefen;
    std::function<void(int adresseId)> bankverbindungenZeigen;
    std::function<void(int adresseId)> lastschriftZeigen;
    // The partial-amount dialog on the item being edited (`forderung`: a debit, else a
    // transfer); true when it saved the item marked.
    std::function<bool(db::Table& posten, bool forderung)> teilbetrag;
    // The date dialog of a command on a booked run in its `mode`, opening on `vorgabe`, with its
    // option box when `option`: the date and the box after OK.
    std::function<std::optional<std::pair<QDate, bool>>(int mode, const QDate& vorgabe,
                                                        bool option)>
        datumWaehlen;
    std::function<banking::BankJobs*()> bankJobs;
    std::function<std::optional<banking::BankKonto>(const std::vector<banking::BankKonto>&)>
        firmenBankWaehlen;
    // The dialogs and print of one cheque run of the transfer view, made for each run (nothing:
    // the run may not start).
    std::function<std::optional<ScheckdruckPorts>()> scheckdruck;
};

// The debit view of the open-items list: entering and leaving it, the run date, marking one
// item (Enter, Space, double click) or all due ones, removing the marks, the run, and the
// cheque run of the transfer view.
void einzugAnbinden(TFormOffenePosten& f, EinzugPorts ports);

}  // namespace vx::accounting::openitems
