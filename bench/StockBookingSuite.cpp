// The documents suite's stock part: the goods issue of a delivery note in multi-warehouse mode
// and of one of batch articles, each against plain SQLite statements doing the same reads and
// writes in one transaction.

#include "bench/BenchCases.h"
#include "bench/StockBookingCases.h"

namespace vx::bench {

const Suite& benchSuite() {
    static const Suite suite{registerStockBookingCases, prepareStockBookingData, {}};
    return suite;
}

}  // namespace vx::bench
