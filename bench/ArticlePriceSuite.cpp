// The sales-price job's suite: the job over every article through the data module, against the
// same reads, sums and updates in plain SQLite and C++ in one transaction.

#include "bench/BenchCases.h"
#include "bench/PriceJobCases.h"

namespace vx::bench {

const Suite& benchSuite() {
    static const Suite suite{registerPriceJobCases, preparePriceJobData, {}};
    return suite;
}

}  // namespace vx::bench
