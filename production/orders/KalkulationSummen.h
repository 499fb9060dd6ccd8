#pragma once

#include <optional>

namespace vx::production {

// The mark-ups of a post-calculation in percent; an empty one adds nothing.
struct KalkulationAufschlaege {
    std::optional<double> lohn, material, fremd, gesamt;
};

// One summary row: its sum, the mark-up amount and the sum with it.
struct KalkulationZeile {
    double summe = 0, aufschlag = 0, mitAufschlag = 0;
};

// The summary of a post-calculation: labour, material and services each with their mark-up,
// their sum, the mark-up on it, the final amount and the production costs.
struct KalkulationSummen {
    KalkulationZeile arbeit, material, fremd;
    double summe = 0, aufschlagGesamt = 0, endbetrag = 0, produktionskosten = 0;
};

// Every amount rounded to the client's price decimals as it is formed.
KalkulationSummen BerechneKalkulation(double arbeit, double material, double fremd,
                                      const KalkulationAufschlaege& aufschlaege, int decimals);

}  // namespace vx::production
