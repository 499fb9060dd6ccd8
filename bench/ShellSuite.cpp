// The shell's suite: what the global keys cost every other event of the program, the refresh
// of the main window's desk and the service check of the invoices' open items.

#include "bench/BenchCases.h"
#include "bench/InvoiceCheckCases.h"
#include "bench/ShellCases.h"
#include "bench/TaskDeskCases.h"

namespace vx::bench {

const Suite& benchSuite() {
    static const Suite suite{[] {
                                 registerShellCases();
                                 registerTaskDeskCases();
                                 registerInvoiceCheckCases();
                             },
                             [] {},
                             {},
                             true};
    return suite;
}

}  // namespace vx::bench
