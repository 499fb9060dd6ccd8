// The shell's suite: what the global keys cost every other event of the program, and the
// refresh of the main window's desk.

#include "bench/BenchCases.h"
#include "bench/ShellCases.h"
#include "bench/TaskDeskCases.h"

namespace vx::bench {

const Suite& benchSuite() {
    static const Suite suite{[] {
                                 registerShellCases();
                                 registerTaskDeskCases();
                             },
                             [] {},
                             {},
                             true};
    return suite;
}

}  // namespace vx::bench
