// The jobs of a duplicate address and of the article index: moving every reference of one
// address to another, and the article word index rebuilt. A suite of its own: it needs a data
// module.

#include "bench/BenchCases.h"

namespace vx::bench {

void registerAddressReferenceCases();
void prepareAddressReferenceData();

const Suite& benchSuite() {
    static const Suite suite{registerAddressReferenceCases, prepareAddressReferenceData, {}};
    return suite;
}

}  // namespace vx::bench
