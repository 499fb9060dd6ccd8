#pragma once

namespace vx::bench {

// The sales-price job over the article list, on a program folder of its own with the client
// open.
void registerPriceJobCases();
// Builds that folder, its articles, schemes and rounding bands.
void preparePriceJobData();

}  // namespace vx::bench
