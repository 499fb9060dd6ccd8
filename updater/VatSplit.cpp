#include "updater/VatSplit.h"

#include <cmath>
#include <cstdlib>

namespace vx::updater {

namespace {

// num / den to the nearest whole number, halves to the even one; den > 0.
long long divideToEven(long long num, long long den) {
    long long q = num / den;
    long long r = num % den;
    if (r < 0) {
        --q;
        r += den;
    }
    if (2 * r > den || (2 * r == den && (q % 2) != 0))
        ++q;
    return q;
}

}  // namespace

NetAndVat splitGross(double gross, double rate, bool check) {
    const long long cents = std::llround(gross * 100);
    // The rate in hundredths of a percent, so that rates such as 7.5 stay exact.
    const long long rateH = std::llround(rate * 100);
    if (10000 + rateH <= 0)
        return {double(cents) / 100, 0};
    long long net = divideToEven(cents * 10000, 10000 + rateH);
    long long vat = cents - net;
    if (check && vat > divideToEven(net * rateH, 10000)) {
        ++net;
        --vat;
    }
    return {double(net) / 100, double(vat) / 100};
}

}  // namespace vx::updater
