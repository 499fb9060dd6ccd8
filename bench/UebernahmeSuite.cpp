// The take-over's suite: the second stage of a take-over against the same copy made with
// plain SQLite statements.

#include "bench/BenchCases.h"
#include "bench/UebernahmeCases.h"

namespace vx::bench {

const Suite& benchSuite() {
    static const Suite suite{registerUebernahmeCases, prepareUebernahmeData, {}};
    return suite;
}

}  // namespace vx::bench
