// The document rules' suite: totals, renumbering, the positions grid and a position save, each
// against plain SQLite statements with the same values computed in plain C++.

#include "bench/BenchCases.h"
#include "bench/DocumentCases.h"

namespace vx::bench {

const Suite& benchSuite() {
    static const Suite suite{registerDocumentCases, prepareDocumentData, {}};
    return suite;
}

}  // namespace vx::bench
