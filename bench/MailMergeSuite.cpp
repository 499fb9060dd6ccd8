// The mail-merge control file of the address list against a hand-written CSV writer over plain
// SQLite, the address suite's fourth program: it needs a data module.

#include "bench/BenchCases.h"

namespace vx::bench {

void registerMailMergeCases();
void prepareMailMergeData();

const Suite& benchSuite() {
    static const Suite suite{registerMailMergeCases, prepareMailMergeData, {}};
    return suite;
}

}  // namespace vx::bench
