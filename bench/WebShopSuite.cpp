// The web-shop order file: read whole and stored by the import against a plain twin; the
// article export written by its default form and booked, against a hand-written twin. A suite of
// its own: it needs the web-shop import and export.

#include "bench/BenchCases.h"

namespace vx::bench {

void registerWebShopCases();
void prepareWebShopData();
void registerWebShopExportCases();
void prepareWebShopExportData();

const Suite& benchSuite() {
    // The export form measures its texts with fonts, which need a GUI application.
    static const Suite suite{[] {
                                 registerWebShopCases();
                                 registerWebShopExportCases();
                             },
                             [] {
                                 prepareWebShopData();
                                 prepareWebShopExportData();
                             },
                             {},
                             true};
    return suite;
}

}  // namespace vx::bench
