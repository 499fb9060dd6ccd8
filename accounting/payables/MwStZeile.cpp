#include "accounting/payables/MwStZeile.h"

#include "core/tools/NumberText.h"

#include <cmath>

namespace vx::accounting::payables {

std::optional<double> MwStZeileVervollstaendigen(int zeile, MwStFeld feld, const MwStZeileWerte& w,
                                                 int stellen) {
    if (!w.satz)
        return std::nullopt;
    const double satz = *w.satz;
    const auto runden = [stellen](double v) { return core::RundeWert(stellen, v); };
    if (zeile == 1 && feld == MwStFeld::Netto) {
        if (w.netto || w.mwst || !w.betrag)
            return std::nullopt;
        // At 19 percent a gross of 119.00 gives 119.00 / 1.19 = 100.00.
        return runden(*w.betrag / (satz / 100 + 1));
    }
    if (zeile == 1) {
        if (w.mwst || !w.netto || !w.betrag)
            return std::nullopt;
        double mwst = runden(*w.netto * satz / 100);
        // A one-cent rounding gap to the gross amount goes into the VAT.
        const double luecke = std::fabs(runden(*w.betrag - *w.netto - mwst));
        // With two decimals and 19 percent, gross 119.03 and net 100.03 give VAT 19.01, one cent
        // too much, so 19.00 is returned. A wider gap leaves the computed VAT as it is.
        if (luecke > 0.009 && luecke < 0.02)
            mwst = runden(*w.betrag - *w.netto);
        return mwst;
    }
    if (zeile < 2 || zeile > 5 || feld != MwStFeld::MwSt || w.mwst || !w.netto)
        return std::nullopt;
    return runden(*w.netto / 100 * satz);
}

}  // namespace vx::accounting::payables
