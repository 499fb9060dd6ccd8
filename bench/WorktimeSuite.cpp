// The working-time settlement: five years of one employee recomputed, against prepared
// statements and plain C++. A suite of its own: it needs a data module with sign-in on.

#include "bench/BenchCases.h"

namespace vx::bench {

void registerWorktimeCases();
void prepareWorktimeData();

const Suite& benchSuite() {
    static const Suite suite{registerWorktimeCases, prepareWorktimeData, {}};
    return suite;
}

}  // namespace vx::bench
