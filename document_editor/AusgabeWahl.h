#pragma once

#include <array>

namespace vx::beleg {

// What the job-bag dialog's rows open with: the order confirmation, the bag of the whole order,
// one bag per position, the correction confirmation, correction bags and labels.
struct DruckWahlDaten {
    int modus = 1;  // 1 job bags, 2 order-type prints
    bool aufTypen = false, auftragsTypGenannt = false;
    bool formular3 = false, formular4 = false, formular5 = false;  // of the order type
    bool druckAB = false, druckGesamttasche = false, druckEinzeltaschen = false;
    bool druckATE = false, formularATE = false;  // set at the client
    int gruppe = 0, positionen = 0;
};

struct DruckWahlVorgaben {
    std::array<bool, 6> angehakt{};
    std::array<bool, 6> sichtbar{};
    // Rows 4 to 6 hidden: the dialog is three rows shorter.
    bool kurz = false;
};

DruckWahlVorgaben DruckWahlVorgabenVon(const DruckWahlDaten& d);

// The job-bag dialog as the output reaches it.
class DruckWahl {
public:
    virtual ~DruckWahl() = default;
    // Whether it is open now.
    virtual bool sichtbar() const = 0;
    // Creates it on first use and lays it out for `modus`; false: there is none.
    virtual bool vorbereiten(int modus) = 0;
    // Shows it; false: cancelled.
    virtual bool zeigen() = 0;
    virtual std::array<bool, 6> angehakt() const = 0;
};

}  // namespace vx::beleg
