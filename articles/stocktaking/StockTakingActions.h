#pragma once

namespace vx::articles {

// Runner actions the stock-taking grids start; the stock and print subsystems register them.
inline constexpr int kAktionInventurZuruecksetzen = 2;
inline constexpr int kAktionFormularDrucken = 6;
inline constexpr int kAktionLoseMarkieren = 53;
inline constexpr int kAktionLoseDeaktivieren = 59;

// The runner's ParamID for action 2: whose counted stocks it resets. 0 (the stock-taking
// preparation) resets the articles' and then the batches'.
inline constexpr int kInventurArtikel = 1;
inline constexpr int kInventurLose = 2;

}  // namespace vx::articles
