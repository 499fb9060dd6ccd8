// The stock suite: the rebuild jobs of the reservations and of the customers' turnover, each
// against plain SQLite aggregate statements in one transaction, and the inventory's keyword
// index and item list.

#include "bench/BenchCases.h"
#include "bench/InventoryCases.h"
#include "bench/StockJobCases.h"

namespace vx::bench {

const Suite& benchSuite() {
    static const Suite suite{[] {
                                 registerStockJobCases();
                                 registerInventoryCases();
                             },
                             [] {
                                 prepareStockJobData();
                                 prepareInventoryData();
                             },
                             {}};
    return suite;
}

}  // namespace vx::bench
