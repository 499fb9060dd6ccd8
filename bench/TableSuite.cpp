// The table layer's suite: cursor, view, write, store and work cases on the shared bench data.

#include "bench/BenchCases.h"
#include "bench/BenchData.h"
#include "bench/PgCases.h"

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
        [] { onPostgres() ? registerPgCases() : registerCases(); },
        [] { onPostgres() ? preparePg() : void(BenchDb::instance()); },
        [](int argc, char** argv) -> std::optional<int> {
            parseBackend(argc, argv);
            if (argc == 4 && std::strcmp(argv[1], "--cold-start") == 0)
                return runColdStart(QString::fromLocal8Bit(argv[2]),
                                    QString::fromLocal8Bit(argv[3]));
            return std::nullopt;
        },
    };
    return suite;
}

}  // namespace vx::bench
