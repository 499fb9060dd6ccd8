// The table layer's benchmarks: every case runs once through the engine and once as its raw twin
// (hand-written SQLite statements doing the same work on the same connection, hence in the
// same journal and sync mode); the closing lines give engine time / raw time per case.

#include "bench/BenchCases.h"
#include "bench/BenchData.h"
#include "bench/BenchRun.h"

#include <QCoreApplication>
#include <cstring>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--cold-start") == 0)
        return vx::bench::runColdStart(QString::fromLocal8Bit(argv[2]),
                                       QString::fromLocal8Bit(argv[3]));
    return vx::bench::runBenchmarks(argc, argv, &vx::bench::registerCases,
                                    [] { vx::bench::BenchDb::instance(); });
}
