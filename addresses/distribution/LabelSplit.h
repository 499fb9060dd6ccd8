#pragma once

#include <QList>

namespace vx::addresses {

// The packing labels of one distribution quantity: packages of `verpacktZu`, a rest up to
// `mitpackenBis` packed with the last one, quantities up to `teilenBis` halved until the rest
// fits. Fractions stay with the last label; an empty quantity (up to 0.009) gives none.
QList<double> VerteilerEtiketten(double menge, int verpacktZu, int mitpackenBis, int teilenBis);

}  // namespace vx::addresses
