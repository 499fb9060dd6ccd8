// The knowledge suite: the keyword index rebuild against plain SQLite statements.

#include "bench/BenchCases.h"
#include "bench/KnowledgeCases.h"

namespace vx::bench {

const Suite& benchSuite() {
    static const Suite suite{registerKnowledgeCases, prepareKnowledgeData, {}};
    return suite;
}

}  // namespace vx::bench
