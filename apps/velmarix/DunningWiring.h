#pragma once

#include "accounting/dunning/forms/MahnungenAnbindung.h"

#include <functional>
#include <memory>

class TDatenModul;

namespace vx::accounting::dunning {
class MahnLauf;
}
namespace vx::accounting::records {
class OPRegeln;
}
namespace vx::accounting::views {
struct KontoauszugWerte;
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
// address's information. An account statement prints on the same forms: while the values
// `kontoauszug` gives say it runs, the print reads its dates instead.
std::unique_ptr<accounting::dunning::MahnLauf> buildMahnLauf(
    TDatenModul& dm, accounting::records::OPRegeln& regeln, printforms::DocumentPrinting& printing,
    std::function<addresses::AdressInfoPruefung*()> infoCheck,
    std::function<const accounting::views::KontoauszugWerte*()> kontoauszug = {});

// The postpone dialog of the open-items list: the days and the rate offered, and what was
// chosen.
accounting::dunning::ValutaDialog valutaDialog();

// Takes the letter's values off the print engine before the run goes.
void releaseMahnLauf(printforms::DocumentPrinting& printing);

}  // namespace vx::app
