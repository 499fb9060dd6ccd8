#pragma once

#include <benchmark/benchmark.h>

class TDatenModul;

namespace vx::bench {

class BenchClient;

// The invoices of the number gap check, added to the stock suite's client.
void fillNumberGapData(BenchClient& client);
// Job 162 over them and its plain-SQLite twin.
void numberGapEngine(benchmark::State& state, TDatenModul& dm);
void numberGapRaw(benchmark::State& state, BenchClient& client);

}  // namespace vx::bench
