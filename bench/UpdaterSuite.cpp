// The updater's table rebuild: the open items rebuilt by the rebuild kit against plain SQLite
// doing the same by hand. A suite of its own: it needs the updater.

#include "bench/BenchCases.h"

namespace vx::bench {

void registerUpdaterCases();
void prepareUpdaterData();

const Suite& benchSuite() {
    static const Suite suite{registerUpdaterCases, prepareUpdaterData, {}};
    return suite;
}

}  // namespace vx::bench
