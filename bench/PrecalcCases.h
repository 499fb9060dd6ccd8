#pragma once

namespace vx::bench {

// The screen-printing pre-calculation over the benchmark positions, on a program folder of its
// own.
void registerPrecalcCases();
// Builds that folder: positions of four runs, each with its head, eight production lines of
// every kind, three material lines and two bought-in services.
void preparePrecalcData();

}  // namespace vx::bench
