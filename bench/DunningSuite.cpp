// The dunning jobs: the job that saves every open receivable again so that it takes its
// address's dunning stop, through the runner and the rules the program installs, against a twin
// with prepared statements and the same derivations in C++.

#include "bench/BenchCases.h"

namespace vx::bench {

void registerDunningCases();
void prepareDunningData();

const Suite& benchSuite() {
    static const Suite suite{registerDunningCases, prepareDunningData, {}};
    return suite;
}

}  // namespace vx::bench
