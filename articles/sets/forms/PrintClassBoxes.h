#pragma once

#include <array>

class QCheckBox;

namespace vx::articles {

using PrintClassBoxes = std::array<QCheckBox*, 8>;

// The bit set of an element's eight print boxes (box n sets bit n-1), and the boxes from one.
int druckBits(const PrintClassBoxes& boxes);
void setDruckBits(const PrintClassBoxes& boxes, int bits);

}  // namespace vx::articles
