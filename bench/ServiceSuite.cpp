// The services booked on addresses: paging the services of one address with their shown
// values, and billing them into one invoice, each against plain SQLite doing the same. A suite
// of its own: it needs a data module.

#include "bench/BenchCases.h"

namespace vx::bench {

void registerServiceCases();
void prepareServiceData();

const Suite& benchSuite() {
    static const Suite suite{registerServiceCases, prepareServiceData, {}};
    return suite;
}

}  // namespace vx::bench
