/*
 * Restores the starting values; dates get NoDate, because 0 would be a real day.
 */
#include "printforms/conditions/FormVariables.h"

namespace vx::printforms {

void FormVariables::reset() {
    integers.fill(0);
    floats.fill(0);
    strings.fill(QString());
    dates.fill(NoDate);
    selections.fill(0);
    numbers.fill(0);
    texts.fill(QString());
    date = NoDate;
}

}  // namespace vx::printforms
