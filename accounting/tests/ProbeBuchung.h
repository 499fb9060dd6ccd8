#pragma once

// The booking services of the accounting crash probes: the open-item rules installed, the
// accounting rows booked for real, stock and turnover counted as booked (the crash is about the
// accounting rows).
#include "accounting/FibuDienste.h"
#include "accounting/records/OPRegeln.h"
#include "documents/booking/BelegBuchung.h"

namespace vx::test {

class LagerGebucht final : public documents::LagerDienst {
public:
    bool MengeBuchen(const documents::BelegDaten&, int, QString&) override { return true; }
    bool UmsatzBuchen(const documents::BelegDaten&, bool, QString&) override { return true; }
    bool BelegArtBuchtLager(int) const override { return true; }
};

struct ProbeBuchung {
    explicit ProbeBuchung(TDatenModul& dm) : regeln(dm), fibu(dm) {
        regeln.install();
        fibu.setOPRegeln(&regeln);
        dienste.fibu = &fibu;
        dienste.lager = &lager;
    }

    accounting::records::OPRegeln regeln;
    accounting::FibuDienste fibu;
    LagerGebucht lager;
    documents::BuchungsDienste dienste;
};

}  // namespace vx::test
