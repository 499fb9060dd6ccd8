// The open items' record rules: receivables saved through the rules the program installs,
// against plain SQLite with the same derivations. A suite of its own: it needs a data module.

#include "bench/BenchCases.h"

namespace vx::bench {

void registerOpenItemCases();
void prepareOpenItemData();

const Suite& benchSuite() {
    static const Suite suite{registerOpenItemCases, prepareOpenItemData, {}};
    return suite;
}

}  // namespace vx::bench
