// The bank runs: the checks and the DTAUS writer over the marked receivables, against plain
// SQLite reads and records written in plain C++. A suite of its own: it needs a data module.

#include "bench/BenchCases.h"

namespace vx::bench {

void registerBankingCases();
void prepareBankingData();

const Suite& benchSuite() {
    static const Suite suite{registerBankingCases, prepareBankingData, {}};
    return suite;
}

}  // namespace vx::bench
