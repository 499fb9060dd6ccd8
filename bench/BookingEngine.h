#pragma once

#include "bench/BenchCases.h"
#include "bench/QuietDialogs.h"

#include <benchmark/benchmark.h>

namespace vx::bench {

// The engine side of a booking case: `d` set back and its document `beleg` current outside the
// clock, then the booking timed; the result is `digest()` of the tables after the loop. A booking
// that shows a box fails the case.
template <class Data, class Digest>
void bookThroughEngine(benchmark::State& state, Data& d, int beleg, Digest digest) {
    QuietDialogs quiet;
    Result res(state);
    for (auto _ : state) {
        state.PauseTiming();
        d.zuruecksetzen();
        d.goTo(beleg);
        state.ResumeTiming();
        d.buchung().BelegBuchen(false);
    }
    res.set(digest());
    if (quiet.shown > 0)
        state.SkipWithError("a booking showed a box");
}

}  // namespace vx::bench
