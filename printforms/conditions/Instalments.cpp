/*
 * Splits an amount into up to two percentage instalments and a remainder; whatever rounding adds
 * to or takes from an instalment moves into the remainder.
 */
#include "printforms/conditions/Instalments.h"

#include <cmath>

namespace vx::printforms {

namespace {

double instalmentsRounded(double amount, const InstalmentTerms& t) {
    if (t.rundenAuf <= 0 || t.runden <= 0 || !std::isfinite(amount))
        return amount;
    // Decimals are cut first: with rundenAuf 50, 1200.70 stays 1200 even when rounding up, while
    // 1234.56 becomes 1250 upwards and 1200 downwards.
    const double whole = std::trunc(amount);
    const double down = whole - std::fmod(whole, double(t.rundenAuf));
    return t.runden == 1 && down != whole ? down + t.rundenAuf : down;
}

}  // namespace

InstalmentAmounts ComputeInstalmentAmounts(double endbetrag, const InstalmentTerms& terms) {
    InstalmentAmounts a;
    double base = endbetrag;
    if (terms.prozent1) {
        a.first = instalmentsRounded(base * *terms.prozent1 / 100, terms);
        base -= a.first;
        if (terms.prozent2) {
            a.second = instalmentsRounded(base * *terms.prozent2 / 100, terms);
            base -= a.second;
        }
    }
    a.rest = base;
    a.computed = true;
    return a;
}

}  // namespace vx::printforms
