#pragma once

#include <memory>

class TDatenModul;

namespace vx::accounting::records {
class OPRegeln;
}
namespace vx::accounting::views {
class AdressStand;
}
namespace vx::printforms {
class DocumentPrinting;
}

namespace vx::app {

// An address's standing in the program: its payment-behaviour dialog, the statement printed by
// job 1 on the print engine with the print dialog for employees who may change print settings.
// The shipping module's parcel list is not built: its port stays empty.
std::unique_ptr<accounting::views::AdressStand> buildAdressStand(
    TDatenModul& dm, accounting::records::OPRegeln& regeln, printforms::DocumentPrinting& printing);

}  // namespace vx::app
