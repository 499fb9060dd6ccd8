#pragma once

#include "accounting/banking/BankChecks.h"
#include "accounting/banking/BankLauf.h"

#include <QChar>
#include <QDate>
#include <functional>
#include <vector>

class TDatenModul;

namespace vx::accounting::exports {
class ExportRun;
}

namespace vx::accounting::banking {

// What a DTAUS run writes: the marked open items of the kind in work (neither flag), the credits
// marked for transfer (Gutschriften), or the payments of a booked run dated `laufDatum` again
// (Erneuern; as transfers with Umkehrbuchung, giving back the discount with SkontoRetournieren).
struct DTAusAuftrag {
    bool Gutschriften = false, Erneuern = false, Umkehrbuchung = false, SkontoRetournieren = false;
    QChar OPArt = QLatin1Char('O');
    QChar EinzugArt = QLatin1Char('B');  // the debit view whose marks a debit run takes
    BankKonto firmenBank;  // the client account chosen for the run
    QDate laufDatum;
};

// The discount an allocation gives back in a renewal: its new amount and discount, and the
// payment that loses it.
struct SkontoRuecknahme {
    int zahlungId = 0;
    int opId = 0;
    double betrag = 0, betragSkonto = 0;
};

// Writes the run's file complete as a pending file of `run` ("DTAus/{O|V|G}_yyyymmdd[_Neu].DTA"
// in the client's data folder, asked before an existing one is replaced) and says what it holds.
// A stopped run (JobAktiv clear, the user told why) has dropped its file. `korrekturen` gets the
// discount returns the run's transaction must book.
BankLauf ExportDTAus(TDatenModul& dm, const DTAusAuftrag& a, exports::ExportRun& run,
                     std::vector<SkontoRuecknahme>& korrekturen);

// Books the discount returns: allocation, open item and payment, inside the caller's transaction;
// throws on a failed save.
void SkontoRuecknahmeBuchen(TDatenModul& dm, const std::vector<SkontoRuecknahme>& korrekturen);

// The whole run: the file, then `buchen` (the run's booking step, may be empty) and the discount
// returns in one transaction, then the file put in place. Nothing is booked and no file is left
// when any of it fails.
BankLauf DTAusLauf(TDatenModul& dm, const DTAusAuftrag& a,
                   const std::function<bool(const BankLauf&)>& buchen = {});

}  // namespace vx::accounting::banking
