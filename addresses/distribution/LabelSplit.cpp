#include "addresses/distribution/LabelSplit.h"

#include <cmath>

namespace vx::addresses {

QList<double> VerteilerEtiketten(double menge, int verpacktZu, int mitpackenBis, int teilenBis) {
    QList<double> labels;
    double rest = menge;
    while (rest > 0.009) {
        const double whole = std::trunc(rest);
        double label = rest;
        if (whole <= mitpackenBis) {
            label = rest;
        } else if (whole <= teilenBis) {
            // Halving a single piece would leave the rest as it is: it takes the rest.
            const double half = std::floor(whole / 2);
            label = half > 0 ? half : rest;
        } else if (whole > verpacktZu) {
            label = verpacktZu > 0 ? verpacktZu : rest;
        }
        labels << label;
        rest -= label;
    }
    return labels;
}

}  // namespace vx::addresses
