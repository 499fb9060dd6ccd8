/*
 * Forms the summary of a post-calculation from three raw sums, rounding each row before its
 * mark-up is taken.
 */
#include "production/orders/KalkulationSummen.h"

#include "core/tools/NumberText.h"

namespace vx::production {

namespace {

double kalkAufschlagAuf(double summe, const std::optional<double>& prozent, int decimals) {
    return prozent ? core::RundeWert(decimals, *prozent / 100 * summe) : 0.0;
}

// The mark-up is taken on the rounded sum: with two decimals and 10 %, 100.456 becomes 100.46, the
// mark-up 10.05 and the total 110.51.
KalkulationZeile kalkZeile(double summe, const std::optional<double>& prozent, int decimals) {
    KalkulationZeile z;
    z.summe = core::RundeWert(decimals, summe);
    z.aufschlag = kalkAufschlagAuf(z.summe, prozent, decimals);
    z.mitAufschlag = z.summe + z.aufschlag;
    return z;
}

}  // namespace

KalkulationSummen BerechneKalkulation(double arbeit, double material, double fremd,
                                      const KalkulationAufschlaege& a, int decimals) {
    KalkulationSummen s;
    s.arbeit = kalkZeile(arbeit, a.lohn, decimals);
    s.material = kalkZeile(material, a.material, decimals);
    s.fremd = kalkZeile(fremd, a.fremd, decimals);
    // Production costs leave out every mark-up, while the overall one is taken on the rows with
    // theirs: labour 100 at 10 %, material 50 and 20 % overall give costs of 150, a sum of 160 and
    // a final amount of 192.
    s.produktionskosten = s.arbeit.summe + s.material.summe + s.fremd.summe;
    s.summe = s.arbeit.mitAufschlag + s.material.mitAufschlag + s.fremd.mitAufschlag;
    s.aufschlagGesamt = kalkAufschlagAuf(s.summe, a.gesamt, decimals);
    s.endbetrag = s.summe + s.aufschlagGesamt;
    return s;
}

}  // namespace vx::production
