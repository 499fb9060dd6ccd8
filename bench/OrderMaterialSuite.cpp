// The documents suite's order part, in a process of its own with the order edition: an order
// activated with its material against plain SQLite statements doing the same reads and writes
// in one transaction.

#include "bench/BenchCases.h"
#include "bench/OrderMaterialCases.h"

namespace vx::bench {

const Suite& benchSuite() {
    static const Suite suite{registerOrderMaterialCases, prepareOrderMaterialData, {}};
    return suite;
}

}  // namespace vx::bench
