// The turnover statistics: the years of the customers over many turnover rows, against
// plain SQLite.

#include "bench/BenchCases.h"

namespace vx::bench {

void registerStatisticsCases();
void prepareStatisticsData();

const Suite& benchSuite() {
    static const Suite suite{registerStatisticsCases, prepareStatisticsData, {}};
    return suite;
}

}  // namespace vx::bench
