// The address suite: the address list's opening, paging, sorting and searching, the word-index
// search of the index search dialog and an address save with both index updates.

#include "bench/AddressData.h"
#include "bench/BenchCases.h"

namespace vx::bench {

void registerAddressCases();

const Suite& benchSuite() {
    static const Suite suite{registerAddressCases, [] { AddressBenchDb::instance(); }, {}};
    return suite;
}

}  // namespace vx::bench
