// The incoming invoices' suite: a supplier's list page with the calculated fields, and the
// release reminder's count, over 20,000 payables.

#include "bench/BenchCases.h"

namespace vx::bench {

void registerPayablesCases();
void preparePayablesData();

const Suite& benchSuite() {
    static const Suite suite{[] { registerPayablesCases(); }, [] { preparePayablesData(); }, {}};
    return suite;
}

}  // namespace vx::bench
