#pragma once

namespace vx::articles {

// The levy of a position: the amount contained in or added to `amount` for levy `code` with
// value `levyValue` (percent for 1-4, a fixed amount for 5-8) at `vatPercent`, rounded to
// `priceDecimals`. Code 0 and codes above 8 give the amount itself. Callers pass the negated
// gross-document switch as `netDocument`.
double SteuerBetragBerechnen(int code, bool netDocument, double amount, double levyValue,
                             double vatPercent, int priceDecimals);

}  // namespace vx::articles
