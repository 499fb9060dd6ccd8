/*
 * Guards the table flags of a run by a range check, so a number outside 0 to 130 is ignored when
 * marked and reads as unused.
 */
#include "printforms/engine/RunState.h"

namespace vx::printforms {

void RunState::markUsed(int tableNumber) {
    if (tableNumber >= 0 && tableNumber < TableNumberCount)
        TableUsed[std::size_t(tableNumber)] = true;
}

bool RunState::used(int tableNumber) const {
    return tableNumber >= 0 && tableNumber < TableNumberCount &&
           TableUsed[std::size_t(tableNumber)];
}

}  // namespace vx::printforms
