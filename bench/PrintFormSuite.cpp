// The print forms' suite: the default invoice interpreted and written as a PDF, against the
// same page model painted straight into a PDF writer.

#include "bench/BenchCases.h"
#include "bench/PrintFormCases.h"

namespace vx::bench {

const Suite& benchSuite() {
    // The fonts need a GUI application.
    static const Suite suite{registerPrintFormCases, preparePrintFormData, {}, true};
    return suite;
}

}  // namespace vx::bench
