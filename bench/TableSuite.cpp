// The table layer's suite: cursor, view, write, store and work cases on the shared bench data.

#include "bench/BenchCases.h"
#include "bench/BenchData.h"

#include <cstring>

namespace vx::bench {

void registerCases() {
    registerCursorCases();
    registerViewCases();
    registerWriteCases();
    registerStoreCases();
    registerWorkCases();
}

const Suite& benchSuite() {
    static const Suite suite{
        registerCases,
        [] { BenchDb::instance(); },
        [](int argc, char** argv) -> std::optional<int> {
            if (argc == 4 && std::strcmp(argv[1], "--cold-start") == 0)
                return runColdStart(QString::fromLocal8Bit(argv[2]),
                                    QString::fromLocal8Bit(argv[3]));
            return std::nullopt;
        },
    };
    return suite;
}

}  // namespace vx::bench
