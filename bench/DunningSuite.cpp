// Dunning: the job that saves every open receivable again so that it takes its address's dunning
// stop, and the dunning run over all customers, through the runner, the run and the rules the
// program installs, against twins with prepared statements and the same derivations in C++.

#include "bench/BenchCases.h"

namespace vx::bench {

void registerDunningCases();
void prepareDunningData();

const Suite& benchSuite() {
    static const Suite suite{registerDunningCases, prepareDunningData, {}};
    return suite;
}

}  // namespace vx::bench
