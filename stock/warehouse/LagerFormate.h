#pragma once

namespace vx::stock {

class TDatenModulLager;

// Gives each assignment row of the link view (as its window ranged it) the format of its
// article: the larger of its multiplier and measure type as length, the smaller as width. A
// row whose article is missing is named and passed over. False after a failure was reported.
bool FormateAbgleichen(TDatenModulLager& m);

}  // namespace vx::stock
