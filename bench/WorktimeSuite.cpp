// The working-time settlement: five years of one employee recomputed, and the order times:
// an order's total and a grid page of the entries, against prepared statements and plain C++.
// A suite of its own: it needs a data module with sign-in and order time recording on.

#include "bench/BenchCases.h"

namespace vx::bench {

void registerWorktimeCases();
void prepareWorktimeData();
void registerWorktimeEntryCases();
void prepareWorktimeEntryData();

const Suite& benchSuite() {
    static const Suite suite{[] {
                                 registerWorktimeCases();
                                 registerWorktimeEntryCases();
                             },
                             [] {
                                 prepareWorktimeData();
                                 prepareWorktimeEntryData();
                             },
                             {}};
    return suite;
}

}  // namespace vx::bench
