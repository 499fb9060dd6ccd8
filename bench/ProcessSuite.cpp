// Processes: the list's page in each order, the recount and the deadline check, against plain
// SQLite. A suite of its own: it needs a data module with processes on.

#include "bench/BenchCases.h"

namespace vx::bench {

void registerProcessCases();
void prepareProcessData();

const Suite& benchSuite() {
    static const Suite suite{registerProcessCases, prepareProcessData, {}};
    return suite;
}

}  // namespace vx::bench
