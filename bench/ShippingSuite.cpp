// The shipping suite: the DPD parcel list's pages against plain range queries and the routing
// import against plain inserts. A suite of its own: it needs the DPD module.

#include "bench/BenchCases.h"

namespace vx::bench {

void registerDpdPaketCases();
void prepareDpdPaketData();
void registerDpdRoutingCases();
void prepareDpdRoutingData();

namespace {

void registerShippingCases() {
    registerDpdPaketCases();
    registerDpdRoutingCases();
}

void prepareShippingData() {
    prepareDpdPaketData();
    prepareDpdRoutingData();
}

}  // namespace

const Suite& benchSuite() {
    static const Suite suite{registerShippingCases, prepareShippingData, {}};
    return suite;
}

}  // namespace vx::bench
