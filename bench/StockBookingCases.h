#pragma once

namespace vx::bench {

// The goods issue of a 50-position delivery note in multi-warehouse mode (two place rows per
// position, the booking lock on row 0) and of one with 50 batch positions.
void registerStockBookingCases();
void prepareStockBookingData();

}  // namespace vx::bench
