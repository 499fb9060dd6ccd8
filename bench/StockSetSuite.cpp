// The stock suite's document part, in a process of its own: the assemblies check of the
// document positions against plain SQLite statements.

#include "bench/BenchCases.h"
#include "bench/DocumentSetCases.h"

namespace vx::bench {

const Suite& benchSuite() {
    static const Suite suite{registerDocumentSetCases, prepareDocumentSetData, {}};
    return suite;
}

}  // namespace vx::bench
