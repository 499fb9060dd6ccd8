// The web-shop order file: read whole and stored by the import against a plain twin. A suite of
// its own: it needs the web-shop import.

#include "bench/BenchCases.h"

namespace vx::bench {

void registerWebShopCases();
void prepareWebShopData();

const Suite& benchSuite() {
    static const Suite suite{registerWebShopCases, prepareWebShopData, {}};
    return suite;
}

}  // namespace vx::bench
