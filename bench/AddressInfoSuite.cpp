// The check of an address's information notes that runs before every document action: an
// address with 200 open notes of which none is meant for the moment, against a plain SQLite
// range read that tests the same notes. A suite of its own: it needs a data module.

#include "bench/BenchCases.h"

namespace vx::bench {

void registerAddressInfoCases();
void prepareAddressInfoData();

const Suite& benchSuite() {
    static const Suite suite{registerAddressInfoCases, prepareAddressInfoData, {}};
    return suite;
}

}  // namespace vx::bench
