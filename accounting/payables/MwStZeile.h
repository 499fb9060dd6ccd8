#pragma once

#include <optional>

namespace vx::accounting::payables {

// The field of a VAT line that is being entered.
enum class MwStFeld { Netto, MwSt };

// What completing a VAT line reads: empty values are nullopt. `satz` is the rate of the line's
// key valid on the document date, nullopt while the key or the date is missing.
struct MwStZeileWerte {
    std::optional<double> betrag, netto, mwst, satz;
};

// The value to fill into field `feld` of line `zeile` (1 .. 5) when it is entered, rounded to
// `stellen` decimals; nullopt: the field is left as it is. Only empty fields are filled; on line
// 1 the VAT closes a one-cent gap to the gross amount.
std::optional<double> MwStZeileVervollstaendigen(int zeile, MwStFeld feld, const MwStZeileWerte& w,
                                                 int stellen);

}  // namespace vx::accounting::payables
