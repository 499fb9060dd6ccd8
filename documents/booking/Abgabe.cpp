/*
 * Takes the levy out of a position's value and turns a gross value into net; levy code and price
 * basis decide which comes first.
 */
#include "documents/booking/Abgabe.h"

#include "articles/LevyAmount.h"
#include "core/tools/NumberText.h"

namespace vx::documents {

double AbgabeBerechnen(const AbgabeWerte& w) {
    // The levy is given per price unit, as the price is.
    const double menge = w.PreisEinheit != 0 ? w.Menge / w.PreisEinheit : w.Menge;
    const bool fest = w.AbgabeCode == 5 || w.AbgabeCode == 7;
    const bool festBrutto = w.AbgabeCode == 6 || w.AbgabeCode == 8;
    double wert = w.Wert;
    if (w.AbgabeCode > 0) {
        if ((fest && !w.Bruttopreise) || (festBrutto && w.Bruttopreise))
            wert -= w.AbgabeWert * menge;
        else if (!fest)
            wert -= articles::SteuerBetragBerechnen(w.AbgabeCode, !w.Bruttopreise, w.Preis,
                                                    w.AbgabeWert, w.MwStSatz, w.PreisNachkomma) *
                    menge;
    }
    // At 19 percent a gross 119 becomes 100.
    if (w.Bruttopreise)
        wert /= w.MwStSatz / 100 + 1;
    // Under gross prices the fixed levy of codes 5 and 7 is a net amount, so VAT has to go first.
    if (w.AbgabeCode > 0 && fest && w.Bruttopreise)
        wert -= w.AbgabeWert * menge;
    return core::RundeWert(w.Nachkomma, wert);
}

}  // namespace vx::documents
