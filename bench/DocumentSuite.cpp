// The document rules' suite: totals, renumbering, the positions grid, a position save and
// booking, each against plain SQLite statements with the same values computed in plain C++.

#include "bench/BenchCases.h"
#include "bench/BookingCases.h"
#include "bench/DocumentCases.h"

namespace vx::bench {

const Suite& benchSuite() {
    static const Suite suite{[] {
                                 registerDocumentCases();
                                 registerBookingCases();
                             },
                             [] {
                                 prepareDocumentData();
                                 prepareBookingData();
                             },
                             {}};
    return suite;
}

}  // namespace vx::bench
