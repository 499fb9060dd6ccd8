#pragma once

#include "platform/db/Table.h"

#include <optional>

class TDatenModul;

namespace vx::addresses {

class TDatenModulMark;

// The full details of the marks for one print, export or control-file run
// (BeginDetailBerechnung on construction, EndDetailBerechnung on destruction, on every path):
// meanwhile the address list's table objects show nothing, the addresses are in key order and
// the contact persons free of their address, so that each mark finds its records by number.
// Inside a run that has them on already it does nothing.
class DetailBerechnungScope {
public:
    DetailBerechnungScope(TDatenModul& dm, TDatenModulMark& marks);
    ~DetailBerechnungScope();
    DetailBerechnungScope(const DetailBerechnungScope&) = delete;
    DetailBerechnungScope& operator=(const DetailBerechnungScope&) = delete;

private:
    TDatenModulMark& marks_;
    bool begun_ = false;
    // Declared in the order of the beginning; they end in reverse.
    std::optional<db::ControlsGuard> adressenControls_, ansControls_;
    std::optional<db::ViewGuard> adressenView_, ansView_;
};

}  // namespace vx::addresses
