// The shipping suite: the DPD parcel list's pages against plain range queries. A suite of its
// own: it needs the DPD module.

#include "bench/BenchCases.h"

namespace vx::bench {

void registerDpdPaketCases();
void prepareDpdPaketData();

const Suite& benchSuite() {
    static const Suite suite{registerDpdPaketCases, prepareDpdPaketData, {}};
    return suite;
}

}  // namespace vx::bench
