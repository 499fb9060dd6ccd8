// The address suite: the address list's opening, paging, sorting and searching, the word-index
// search of the index search dialog, an address save with both index updates, and the list
// narrowed by a keyword and in mark mode.

#include "bench/AddressData.h"
#include "bench/BenchCases.h"

namespace vx::bench {

void registerAddressCases();
void registerAddressSelectionCases();
void prepareAddressSelectionData();

const Suite& benchSuite() {
    static const Suite suite{[] {
                                 registerAddressCases();
                                 registerAddressSelectionCases();
                             },
                             [] {
                                 AddressBenchDb::instance();
                                 prepareAddressSelectionData();
                             },
                             {}};
    return suite;
}

}  // namespace vx::bench
