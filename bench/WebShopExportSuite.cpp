// The web shop's article export written by its default form and booked, against a hand-written
// twin. A process of its own beside the order file's: a process holds one settings module.

#include "bench/BenchCases.h"

namespace vx::bench {

void registerWebShopExportCases();
void prepareWebShopExportData();

const Suite& benchSuite() {
    // The export form measures its texts with fonts, which need a GUI application.
    static const Suite suite{registerWebShopExportCases, prepareWebShopExportData, {}, true};
    return suite;
}

}  // namespace vx::bench
