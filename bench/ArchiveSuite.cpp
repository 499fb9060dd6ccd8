// The file archive's link checks and link moves, against plain SQLite. A suite of its own: it
// needs a data module with the archive on.

#include "bench/BenchCases.h"

namespace vx::bench {

void registerArchiveCases();
void prepareArchiveData();

const Suite& benchSuite() {
    static const Suite suite{registerArchiveCases, prepareArchiveData, {}};
    return suite;
}

}  // namespace vx::bench
