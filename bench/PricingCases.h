#pragma once

namespace vx::bench {

// Price finding over the benchmark articles, on a program folder of its own.
void registerPricingCases();
// Builds that folder: articles with tiers, scales, schemes, promotions and two currencies.
void preparePricingData();

}  // namespace vx::bench
