#pragma once

#include "accounting/banking/BankChecks.h"
#include "accounting/openitems/Bankeinzug.h"

#include <functional>
#include <optional>
#include <vector>

namespace vx::batch {
class BatchRunner;
}
namespace vx::accounting::banking {
class BankJobs;
}

namespace vx::accounting::openitems {

// What a run of the debit view starts from: the view, the runner and its jobs, a position kept
// from a failed check, and the choice of the client's account among its accounts.
struct EinzugStart {
    TDatenModul& dm;
    batch::BatchRunner& runner;
    banking::BankJobs& jobs;
    records::OPArt art = records::OPArt::Forderung;
    QChar einzugArt = QLatin1Char('B');
    Laufdatum laufDatum;
    int fortsetzPosition = 0;
    std::function<std::optional<banking::BankKonto>(const std::vector<banking::BankKonto>&)>
        firmenBankWaehlen;
};

// How the run ended: booked, or the check stopped at an item (its position kept for the next
// run) with the kind of problem that says where the user can mend it.
struct EinzugErgebnis {
    bool gebucht = false;
    bool gesperrt = false;  // the booking lock was taken (the list needs its view anew)
    bool geprueft = false;  // the check ran to its end
    int fehlerZiel = -1;    // -1: the check did not stop at an item
    int fehlerOPID = 0;
    int fehlerAdresseID = 0;
    int fortsetzPosition = 0;
};

// The client's accounts in their order.
std::vector<banking::BankKonto> MandantBanken(TDatenModul& dm);

// The run of the debit view: the client account, the check (resumed at a kept position), the
// confirmation, then file and bookings under the booking lock, with the closing message.
EinzugErgebnis ButtonDTAusClick(const EinzugStart& s);

// "Ratenzahler": after the question, the runner marks the items of the instalment payers due by
// the run date. The number marked; -1 when nothing was marked (declined, stopped or refused, the
// user told why).
int ButtonRatenzahlerClick(const EinzugStart& s);

// The booked run of the run date `s.laufDatum`, under the booking lock, with the closing
// message: its payments cancelled (the number, -1 when none was), or its bank file written again
// from them (the records written, -1 when no file), as credit transfers (`umkehr`) or giving back
// the discount collected too much (`skontoRetour`, always reversed).
int BankeinzugStornieren(const EinzugStart& s);
int BankeinzugErneuern(const EinzugStart& s, bool umkehr, bool skontoRetour);

// "Erstellen" of the credits window: the paying client account, the check of the credits marked
// for transfer, the confirmation, then transfer file and payouts as one unit under the booking
// lock, with the closing message. True when the run was booked.
bool GuthabenDTAusClick(const EinzugStart& s);

}  // namespace vx::accounting::openitems
