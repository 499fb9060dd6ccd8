// The price finding's suite: every article priced once through the price service and once by
// the same rows read in plain SQLite and computed in plain C++.

#include "bench/BenchCases.h"
#include "bench/PricingCases.h"

namespace vx::bench {

const Suite& benchSuite() {
    static const Suite suite{registerPricingCases, preparePricingData, {}};
    return suite;
}

}  // namespace vx::bench
