// The shipping suite's parcel routing, in a process of its own (one client with its settings a
// process): routing parcels through the module against prepared range queries.

#include "bench/BenchCases.h"

namespace vx::bench {

void registerDpdRouteCases();
void prepareDpdRouteData();

const Suite& benchSuite() {
    static const Suite suite{registerDpdRouteCases, prepareDpdRouteData, {}};
    return suite;
}

}  // namespace vx::bench
