#pragma once

#include <functional>
#include <memory>

class TDatenModul;

namespace vx::accounting::dunning {
class MahnLauf;
}
namespace vx::accounting::records {
class OPRegeln;
}
namespace vx::addresses {
class AdressInfoPruefung;
}
namespace vx::printforms {
class DocumentPrinting;
}

namespace vx::app {

// The dunning run of the program: its options dialog, its letters printed by job 1 on the
// print engine, which reads the letter's values from the run, the runner's jobs and the
// address's information.
std::unique_ptr<accounting::dunning::MahnLauf> buildMahnLauf(
    TDatenModul& dm, accounting::records::OPRegeln& regeln, printforms::DocumentPrinting& printing,
    std::function<addresses::AdressInfoPruefung*()> infoCheck);

// Takes the letter's values off the print engine before the run goes.
void releaseMahnLauf(printforms::DocumentPrinting& printing);

}  // namespace vx::app
