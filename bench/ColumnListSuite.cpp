// The column-list reports against aggregate SQL. A program of the reports suite.

#include "bench/BenchCases.h"

namespace vx::bench {

void registerColumnListCases();
void prepareColumnListData();

const Suite& benchSuite() {
    static const Suite suite{registerColumnListCases, prepareColumnListData, {}};
    return suite;
}

}  // namespace vx::bench
