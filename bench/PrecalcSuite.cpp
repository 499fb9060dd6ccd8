// The pre-calculation's suite: every position computed once through the program's tables and
// once by the same rows read in plain SQLite and the formulas computed in plain C++.

#include "bench/BenchCases.h"
#include "bench/PrecalcCases.h"

namespace vx::bench {

const Suite& benchSuite() {
    static const Suite suite{registerPrecalcCases, preparePrecalcData, {}};
    return suite;
}

}  // namespace vx::bench
