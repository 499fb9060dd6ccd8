// The accounting export's DATEV booking lines: one line per VAT slot of every invoice, built by
// the program's line builder, against plain SQLite with the same lines formatted by hand. A
// suite of its own: it needs a data module.

#include "bench/BenchCases.h"

namespace vx::bench {

void registerFibuCases();
void prepareFibuData();

const Suite& benchSuite() {
    static const Suite suite{registerFibuCases, prepareFibuData, {}};
    return suite;
}

}  // namespace vx::bench
