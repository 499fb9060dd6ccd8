// The cash book: a month shown with its calculated fields, and a month booked by job 148,
// against plain SQLite. A suite of its own: it needs a data module with the cash book on.

#include "bench/BenchCases.h"

namespace vx::bench {

void registerCashBookCases();
void prepareCashBookData();

const Suite& benchSuite() {
    static const Suite suite{registerCashBookCases, prepareCashBookData, {}};
    return suite;
}

}  // namespace vx::bench
