#pragma once

#include "testsupport/SchreibFehler.h"

#include <gtest/gtest.h>

#include <exception>

namespace vx::production {

// Refuses the first, then the second, ... write of `action` until it gets through; after each
// refused run `unchanged` checks that nothing was left half-done. Returns the number of the
// first write not refused, one more than the writes the action makes. A fatal failure in a
// check ends the turns.
template <typename Action, typename Check>
int failEachWriteInTurn(test::SchreibFehler& fehler, Action action, Check unchanged) {
    int n = 1;
    for (;; ++n) {
        SCOPED_TRACE(n);
        fehler.arm(n);
        bool failed = false;
        try {
            action();
        } catch (const std::exception&) {
            failed = true;
        }
        EXPECT_EQ(failed, fehler.fired());
        if (!fehler.fired())
            break;
        unchanged();
        if (::testing::Test::HasFatalFailure())
            break;
    }
    return n;
}

}  // namespace vx::production
