// The stock suite: the warehouse form's places with the articles at each place, and the
// generation of places, each against plain SQLite statements doing the same reads and writes.

#include "bench/BenchCases.h"
#include "bench/StockPlacesCases.h"

namespace vx::bench {

const Suite& benchSuite() {
    static const Suite suite{registerStockPlacesCases, prepareStockPlacesData, {}};
    return suite;
}

}  // namespace vx::bench
