#pragma once

#include "platform/ui/DialogService.h"

#include <optional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::production {

// Two runs of a copied offer position and their prices, from which the first runs typed at the
// new position (keys `belegID`, `barcode`) are extrapolated.
struct RememberedRunPrices {
    double runFrom = 0, runTo = 0, priceFrom = 0, priceTo = 0;
    int belegID = 0, barcode = 0;
};

// The pre-calculation's share of copying an offer position (`source`, group 1) into the new,
// still unsaved position `target` of an offer (`documentKind` 1). With run prices stored at the
// source the user may take its pre-calculation along, prices and all. Otherwise the target's
// run prices are emptied and the source's two highest runs may be remembered in `remembered`
// for extrapolating, the target's runs and prices emptied; without that `remembered` is
// forgotten. Other copies are left alone.
void CopyPositionCalculation(TDatenModul& dm, ui::DialogService& dialogs, db::Table& source,
                             db::Table& target, int documentKind,
                             std::optional<RememberedRunPrices>& remembered);

}  // namespace vx::production
