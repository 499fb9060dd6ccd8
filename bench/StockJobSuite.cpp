// The stock suite: the rebuild jobs of the reservations and of the customers' turnover, each
// against plain SQLite aggregate statements in one transaction, and the number gap check
// against an ordered query with counted look-ups.

#include "bench/BenchCases.h"
#include "bench/StockJobCases.h"

namespace vx::bench {

const Suite& benchSuite() {
    static const Suite suite{registerStockJobCases, prepareStockJobData, {}};
    return suite;
}

}  // namespace vx::bench
