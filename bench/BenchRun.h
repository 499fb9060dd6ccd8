#pragma once

namespace vx::bench {

// Runs the benchmarks `registerAll` registers, after `prepare` built their data (its build
// belongs to no case's time or memory), then prints the ratios of each case's sides (not in
// the quick pass) and checks that both sides of every case agree. "--quick" runs small data for
// the results only. Returns the exit code.
int runBenchmarks(int argc, char** argv, void (*registerAll)(), void (*prepare)());

}  // namespace vx::bench
