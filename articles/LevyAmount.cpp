/*
 * Works out a position's levy from its code, as a percentage or a fixed amount, and rounds once at
 * the end.
 */
#include "articles/LevyAmount.h"

#include "core/tools/NumberText.h"

namespace vx::articles {

double SteuerBetragBerechnen(int code, bool netDocument, double amount, double levyValue,
                             double vatPercent, int priceDecimals) {
    const double f = 1 + vatPercent / 100;
    double levy = amount;
    switch (code) {
        case 1:
            levy = amount * levyValue / 100;
            break;
        case 2:
        case 3:
        case 4:
            // Takes the levy out of an amount that includes it: 119 at 19 percent gives 119 - 100
            // = 19.
            levy = amount - amount / (1 + levyValue / 100);
            break;
        case 5:
        case 7:
            // A fixed 10 at 19 percent VAT stays 10 when netDocument is set, else becomes 11.90.
            levy = netDocument ? levyValue : levyValue * f;
            break;
        case 6:
        case 8:
            levy = netDocument ? levyValue / f : levyValue;
            break;
        default:
            break;
    }
    return core::RundeWert(priceDecimals, levy);
}

}  // namespace vx::articles
