#include "worktime/RoundClockTime.h"
#include "worktime/tests/SettleFixture.h"

#include <gtest/gtest.h>

namespace vx::worktime::test {
namespace {

TEST(RoundClockTimeTest, KindsAndUnits) {
    struct Case {
        int seconds;
        Opt kind;
        int unit;
        int minutes;
    } cases[] = {
        {hms(7, 37, 29), 3, 15, 7 * 60 + 30},  // 449 s after 7:30, 451 s before 7:45
        {hms(7, 37, 30), 3, 15, 7 * 60 + 45},  // the tie rounds up
        {hms(7, 37, 29), std::nullopt, 15, 7 * 60 + 30},
        {hms(7, 30, 0), 1, 15, 7 * 60 + 30},
        {hms(7, 30, 1), 1, 15, 7 * 60 + 45},
        {hms(7, 44, 59), 2, 15, 7 * 60 + 30},
        {hms(7, 30, 1), 1, 0, 7 * 60 + 31},
        {0, 1, 15, 0},
        {-5, 1, 15, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        RoundingRule r;
        r.zeitVonArt = c.kind;
        r.zeitVonWertIG = c.unit;
        EXPECT_EQ(RoundClockTime(r, c.seconds, true, true, true), c.minutes);
    }
}

TEST(RoundClockTimeTest, EdgeAndWindowChooseTheFields) {
    const RoundingRule r = ModelSet().rules[0];
    const int t = hms(7, 52, 10);
    EXPECT_EQ(RoundClockTime(r, t, true, true, true), 8 * 60);         // up 15
    EXPECT_EQ(RoundClockTime(r, t, true, true, false), 7 * 60 + 55);   // up 5
    EXPECT_EQ(RoundClockTime(r, t, false, true, true), 7 * 60 + 45);   // down 15
    EXPECT_EQ(RoundClockTime(r, t, false, true, false), 7 * 60 + 50);  // down 5
    EXPECT_EQ(RoundClockTime(r, t, true, false, false), 7 * 60 + 55);  // break: up 5
    EXPECT_EQ(RoundClockTime(r, t, false, false, true), 7 * 60 + 50);  // break: down 5
}

}  // namespace
}  // namespace vx::worktime::test
