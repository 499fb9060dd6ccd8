// Filing files into the archive and its two maintenance jobs, against the same file steps and
// prepared statements. A suite of its own: its data module keeps an archive of its own.

#include "bench/BenchCases.h"

namespace vx::bench {

void registerArchiveJobCases();
void prepareArchiveJobData();

const Suite& benchSuite() {
    static const Suite suite{registerArchiveJobCases, prepareArchiveJobData, {}};
    return suite;
}

}  // namespace vx::bench
