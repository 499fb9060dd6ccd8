// The stock suite's inventory part: the keyword index rebuild and a page of the item list, each
// against plain SQLite statements.

#include "bench/BenchCases.h"
#include "bench/InventoryCases.h"

namespace vx::bench {

const Suite& benchSuite() {
    static const Suite suite{registerInventoryCases, prepareInventoryData, {}};
    return suite;
}

}  // namespace vx::bench
