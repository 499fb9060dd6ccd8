// The report jobs of open items and accounting against aggregate SQL. A suite of its own: it
// needs a data module with the client's tables.

#include "bench/BenchCases.h"

namespace vx::bench {

void registerReportCases();
void prepareReportData();

const Suite& benchSuite() {
    static const Suite suite{registerReportCases, prepareReportData, {}};
    return suite;
}

}  // namespace vx::bench
