// The shell's suite: what the global keys cost every other event of the program.

#include "bench/BenchCases.h"
#include "bench/ShellCases.h"

namespace vx::bench {

const Suite& benchSuite() {
    static const Suite suite{registerShellCases, [] {}, {}, true};
    return suite;
}

}  // namespace vx::bench
