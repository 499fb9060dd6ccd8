// The table layer's benchmarks: every case runs once through the engine and once as its raw twin
// (hand-written SQLite statements doing the same work on the same connection, hence in the
// same journal and sync mode); the closing lines give engine time / raw time per case.

#include "bench/BenchCases.h"
#include "bench/BenchData.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

// Collects the time per iteration of every run next to the usual console output.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const std::string name = run.benchmark_name();
            const auto slash = name.find('/');
            if (slash == std::string::npos)
                continue;
            const std::string side = name.substr(slash + 1, name.find('/', slash + 1) - slash - 1);
            // A side's best round: the machine's slow spells only ever add time.
            const double t = run.GetAdjustedRealTime();
            auto& best = times_[name.substr(0, slash)];
            const auto known = best.find(side);
            best[side] = known == best.end() ? t : std::min(known->second, t);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const {
        for (const auto& [name, sides] : times_) {
            const auto engine = sides.find("engine");
            const auto raw = sides.find("raw");
            if (engine == sides.end() || raw == sides.end() || raw->second <= 0)
                continue;
            std::cout << "ratio " << name << ' ' << std::fixed << std::setprecision(2)
                      << engine->second / raw->second << '\n';
        }
    }

private:
    std::map<std::string, std::map<std::string, double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<char*> args;
    bool quick = false;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0)
            quick = true;
        else
            args.push_back(argv[i]);
    }
    // The defaults come first so that a --benchmark_min_time given here wins. At full size a
    // case runs for two seconds a side in all its rounds, so that the pages the first side had
    // to fetch from the disk weigh little against the time measured.
    args.insert(args.begin() + 1, const_cast<char*>(quick ? "--benchmark_min_time=0.02"
                                                          : "--benchmark_min_time=0.7"));
    int n = int(args.size());
    vx::bench::setQuick(quick);
    vx::bench::registerCases();
    benchmark::Initialize(&n, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The console output leaves a colour reset at the start of the next line; a line of its own
    // takes it, so that every ratio line begins with "ratio".
    std::cout << std::endl;
    reporter.printRatios();
    std::cout.flush();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("memory max_rss_mb %.1f\n", usage.ru_maxrss / 1024.0);
    return 0;
}
