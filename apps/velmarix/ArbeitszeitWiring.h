#pragma once

#include "worktime/jobs/ArbeitszeitJobs.h"

#include <functional>

class TDatenModul;

namespace vx::printforms {
class DocumentPrinting;
}

namespace vx::app {

// The working-time jobs' prints on the program's print engine: the time sheet through the label
// dialog's form choice of the working-time forms, printed piece by piece, and the monthly
// overview's list form on the client's list printer. All three are asked at each print;
// nullptr: nothing prints.
worktime::ArbeitszeitJobPorts arbeitszeitJobPorts(
    std::function<printforms::DocumentPrinting*()> printing, std::function<TDatenModul*()> dm,
    std::function<worktime::TDatenModulArbeitszeit*()> module);

// The print forms' working-time variables ("@" names of table 7) and the breaks inside a
// time-recording entry, from the data module's working-time module while it is there.
void installArbeitszeitDruck(printforms::DocumentPrinting& printing, TDatenModul& dm);

}  // namespace vx::app
