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

// The print runs and delivery dates of a copied position in the screen-printing edition. An
// offer-like source (group 1 or 6) copied into another group gives the run the user chooses
// (`runChoice` 2 … 5 for runs 1 … 4, kept for the set's elements; other values: none) as the
// target's quantity and price and empties its runs; an offer-like target takes the source's
// quantity as its first run. A target in another document forgets its delivery date; an
// invoice takes the date of the delivery note its position came through.
void CopyPositionRuns(TDatenModul& dm, ui::DialogService& dialogs, db::Table& source,
                      db::Table& target, int& runChoice);

}  // namespace vx::production
