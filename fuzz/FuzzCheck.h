#pragma once

#include <cstdio>
#include <cstdlib>

namespace vx::fuzz {

// A broken property is a finding: libFuzzer keeps the input when the process aborts.
inline void require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

}  // namespace vx::fuzz
