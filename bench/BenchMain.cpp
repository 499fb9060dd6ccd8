// The run of a benchmark program: every case of its suite runs once through the engine and once
// as its raw twin (hand-written SQLite statements doing the same work on the same connection,
// hence in the same journal and sync mode); the closing lines give engine time / raw time per
// case.

#include "bench/BenchCases.h"
#include "bench/BenchData.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Cases shown beside the one that holds the target: the engine's caches warm, a twin without
// the locks the engine must take.
bool informationOnly(const std::string& name) {
    return name.ends_with("_cached") || name.ends_with("_unlocked");
}

// Collects the time per iteration of every run next to the usual console output.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred)
                ++errors_;
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const std::string name = run.benchmark_name();
            const auto slash = name.find('/');
            if (slash == std::string::npos)
                continue;
            const std::string side = name.substr(slash + 1, name.find('/', slash + 1) - slash - 1);
            // A side's best round: the machine's slow spells only ever add time. The worst
            // is kept for the spread.
            const double t = run.GetAdjustedRealTime();
            const double cpu = run.GetAdjustedCPUTime();
            Times& times = times_[name.substr(0, slash)][side];
            times.best = times.rounds == 0 ? t : std::min(times.best, t);
            times.bestCpu = times.rounds == 0 ? cpu : std::min(times.bestCpu, cpu);
            times.worst = std::max(times.worst, t);
            ++times.rounds;
            unit_[name.substr(0, slash)] = benchmark::GetTimeUnitString(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Ratio of the best rounds (wall and processor time: on a loaded machine the second says
    // more about the work done), then each side's best and worst round.
    void printRatios() const {
        for (const auto& [name, sides] : times_) {
            const auto engine = sides.find("engine");
            const auto raw = sides.find("raw");
            if (engine == sides.end() || raw == sides.end() || raw->second.best <= 0)
                continue;
            const char* unit = unit_.at(name).c_str();
            std::cout << "ratio " << std::left << std::setw(28) << name << std::right << std::fixed
                      << std::setprecision(2) << std::setw(6)
                      << engine->second.best / raw->second.best << "  cpu " << std::setw(5)
                      << engine->second.bestCpu / std::max(raw->second.bestCpu, 1e-9)
                      << "   engine " << std::setprecision(1) << engine->second.best << ".."
                      << engine->second.worst << ' ' << unit << "   raw " << raw->second.best
                      << ".." << raw->second.worst << ' ' << unit
                      << (informationOnly(name) ? "   (information)" : "") << '\n';
        }
    }

    int errors() const { return errors_; }

private:
    int errors_ = 0;
    struct Times {
        double best = 0, bestCpu = 0, worst = 0;
        int rounds = 0;
    };
    std::map<std::string, std::map<std::string, Times>> times_;
    std::map<std::string, std::string> unit_;
};

}  // namespace

int main(int argc, char** argv) {
    const vx::bench::Suite& suite = vx::bench::benchSuite();
    // Only a suite that measures with fonts pays for a GUI application; it needs no screen.
    if (suite.gui && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app =
        suite.gui ? std::make_unique<QGuiApplication>(argc, argv)
                  : std::make_unique<QCoreApplication>(argc, argv);
    if (suite.command) {
        if (const std::optional<int> rc = suite.command(argc, argv))
            return *rc;
    }
    std::vector<char*> args;
    bool quick = false;
    QByteArray size = qgetenv("VX_BENCH_SIZE");
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0)
            quick = true;
        else if (std::strncmp(argv[i], "--size=", 7) == 0)
            size = QByteArray(argv[i] + 7);
        else
            args.push_back(argv[i]);
    }
    // The defaults come first so that a --benchmark_min_time given here wins. At full size a
    // case runs for two seconds a side in all its rounds, so that the pages the first side had
    // to fetch from the disk weigh little against the time measured.
    args.insert(args.begin() + 1, const_cast<char*>(quick ? "--benchmark_min_time=0.02"
                                                          : "--benchmark_min_time=0.42"));
    int n = int(args.size());
    vx::bench::setQuick(quick);
    if (!size.isEmpty() && !quick) {
        bool ok = false;
        if (!vx::bench::setSize(size.toInt(&ok)) || !ok) {
            std::fprintf(stderr, "bench: --size takes 1000 to 10000000 positions, not '%s'\n",
                         size.constData());
            return 2;
        }
    }
    suite.registerCases();
    benchmark::Initialize(&n, args.data());
    suite.prepare();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The console output leaves a colour reset at the start of the next line; a line of its own
    // takes it, so that every ratio line begins with "ratio".
    std::cout << std::endl;
    if (!quick)
        reporter.printRatios();
    std::cout.flush();
    // The quick pass checks results only: its times on small data say nothing.
    const int differing = vx::bench::compareResults();
    if (differing > 0 || reporter.errors() > 0) {
        std::printf("results: %d case(s) differ between the sides, %d run(s) failed\n", differing,
                    reporter.errors());
        return 1;
    }
    std::printf("results: both sides of every case agree\n");
    return 0;
}
