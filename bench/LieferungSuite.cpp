// The invoice of a delivery note, the editor suite's fourth program: the editor's one-go
// invoice against the same copy made with plain SQLite statements.

#include "bench/BenchCases.h"
#include "bench/LieferungCases.h"

namespace vx::bench {

const Suite& benchSuite() {
    static const Suite suite{registerLieferungCases, prepareLieferungData, {}};
    return suite;
}

}  // namespace vx::bench
