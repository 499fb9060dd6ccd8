/*
 * Converts between the eight print check boxes and the integer bit set in both directions.
 */
#include "articles/sets/forms/PrintClassBoxes.h"

#include <QCheckBox>

namespace vx::articles {

int druckBits(const PrintClassBoxes& boxes) {
    int bits = 0;
    for (size_t n = 0; n < boxes.size(); ++n) {
        // Boxes 1 and 3 ticked give 1 + 4 = 5.
        if (boxes[n]->isChecked())
            bits |= 1 << n;
    }
    return bits;
}

void setDruckBits(const PrintClassBoxes& boxes, int bits) {
    for (size_t n = 0; n < boxes.size(); ++n)
        boxes[n]->setChecked(bits & (1 << n));
}

}  // namespace vx::articles
