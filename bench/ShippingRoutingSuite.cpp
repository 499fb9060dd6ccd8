// The shipping suite's routing part, in a process of its own (one client with its settings a
// process): the DPD routing import against plain inserts.

#include "bench/BenchCases.h"

namespace vx::bench {

void registerDpdRoutingCases();
void prepareDpdRoutingData();

const Suite& benchSuite() {
    static const Suite suite{registerDpdRoutingCases, prepareDpdRoutingData, {}};
    return suite;
}

}  // namespace vx::bench
