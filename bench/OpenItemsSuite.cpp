// The open-items list's suite: the sort orders' first screens, an order change that keeps the
// item, the account search, a page of calculated fields and the payments that follow the item,
// over 100,000 receivables.

#include "bench/BenchCases.h"

namespace vx::bench {

void registerOpenItemsCases();
void prepareOpenItemsData();

const Suite& benchSuite() {
    static const Suite suite{[] { registerOpenItemsCases(); }, [] { prepareOpenItemsData(); }, {}};
    return suite;
}

}  // namespace vx::bench
