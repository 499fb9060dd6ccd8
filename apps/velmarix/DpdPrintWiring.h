#pragma once

#include <functional>

class TDatenModul;

namespace vx::printforms {
class DocumentPrinting;
}

namespace vx::app {

// Gives the DPD labels and day lists the program's print engine and runner: the DPD tables in the
// engine's outside slots, a label form printed for the current parcel alone, the runner's label
// job, the client's list printer and the fax. Both are asked at each print; nullptr: nothing
// prints.
void installDpdPrinting(std::function<printforms::DocumentPrinting*()> printing,
                        std::function<TDatenModul*()> dm);

}  // namespace vx::app
