/*
 * Checks the arithmetic behind the progress labels without a runner or a clock: elapsed
 * milliseconds go in as plain numbers. The time format and the remaining time are free functions.
 * ProgressEstimate builds on them and remembers which second it showed last, so its tests feed one
 * object a sequence of calls and reset it where a new job would begin.
 */
#include "core/jobs/ProgressEstimate.h"

#include <gtest/gtest.h>

using namespace vx::batch;

TEST(FormatSeconds, MinutesAndHours) {
    // Hours appear from 3600 on and are not padded, while the minutes behind them are: 3725 is 1
    // h, 2 min, 5 s. A negative time counts as 0.
    const std::pair<qint64, const char*> cases[] = {
        {0, "0:00"},         {5, "0:05"},           {59, "0:59"},      {60, "1:00"},
        {754, "12:34"},      {3599, "59:59"},       {3600, "1:00:00"}, {3725, "1:02:05"},
        {36000, "10:00:00"}, {360000, "100:00:00"}, {-5, "0:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(FormatSeconds(seconds), QString::fromLatin1(text)) << seconds;
}

TEST(RemainingTime, ScalesTheElapsedTimeAndNeverOverflows) {
    // Elapsed time times records left, divided by records done: 20,000 x 90 / 10.
    EXPECT_EQ(remainingMs(20'000, 10, 100), 180'000);
    EXPECT_EQ(remainingMs(10'500, 1, 3), 21'000);
    EXPECT_EQ(remainingMs(5'000, 100, 100), 0);
    // Position 0 would divide by zero; it gives 0, and it is up to the caller to show something
    // else.
    EXPECT_EQ(remainingMs(5'000, 0, 100), 0);
    // A million records, one hour for the first one: far beyond 32 bits, exact in 64.
    EXPECT_EQ(remainingMs(3'600'000, 1, 1'000'000), qint64(3'600'000) * 999'999);
    // One hour after 3600 of 2^31-1 records: the old product maximum x elapsed left 64 bits.
    EXPECT_EQ(remainingMs(3'600'000, 3600, 2147483647), qint64(1000) * (2147483647 - 3600));
    // Ten years for one record of 2^31-1: the result saturates instead of wrapping.
    EXPECT_EQ(remainingMs(qint64(315'360'000'000) * 1000, 1, 2147483647),
              std::numeric_limits<qint64>::max());
}

TEST(ProgressEstimate, ShowsTheEstimateOnlyAfterTenSecondsAndOncePerSecond) {
    ProgressEstimate e;
    // The arguments are elapsed milliseconds, position, maximum, cycling and whether the estimate
    // is wanted.
    ProgressLabels l = e.update(3'000, 5, 100, false, true);
    EXPECT_EQ(l.dauer, QStringLiteral("0:03"));
    EXPECT_EQ(l.prozent, QStringLiteral("5 %"));
    EXPECT_EQ(l.rest, QStringLiteral("..."));

    // Same second: elapsed and estimate unchanged, the percentage follows every call.
    l = e.update(3'900, 6, 100, false, true);
    // An empty label means "leave the text as it is", not "clear it". Both times fall into second
    // 3, so neither is sent again.
    EXPECT_FALSE(l.dauer);
    EXPECT_FALSE(l.rest);
    EXPECT_EQ(l.prozent, QStringLiteral("6 %"));

    l = e.update(20'000, 10, 100, false, true);
    EXPECT_EQ(l.dauer, QStringLiteral("0:20"));
    EXPECT_EQ(l.rest, QStringLiteral("3:00"));

    // Position 0 shows "..." whatever the time.
    l = e.update(60'000, 0, 100, false, true);
    EXPECT_EQ(l.rest, QStringLiteral("..."));
    EXPECT_EQ(l.prozent, QStringLiteral("0 %"));

    // After a reset (the next job) the first second shows again.
    e.reset();
    l = e.update(0, 0, 100, false, true);
    EXPECT_EQ(l.dauer, QStringLiteral("0:00"));
    EXPECT_EQ(l.rest, QStringLiteral("..."));
}

TEST(ProgressEstimate, CyclingFullBarAndNoEstimate) {
    struct Case {
        const char* name;
        int position, maximum;
        bool cycling, showRest;
        std::optional<QString> prozent, rest;
    };
    // Percentages are cut, not rounded: 1 of 3 gives 33. In the last case position x 100 is
    // 200,000,000,000 and needs 64 bits. A maximum of 0 counts as complete.
    const Case cases[] = {
        {"cycling shows no percentage", 5, 10, true, true, std::nullopt, std::nullopt},
        {"at the maximum", 10, 10, false, true, QStringLiteral("100 %"), QStringLiteral("0:00")},
        {"maximum 0", 0, 0, false, false, QStringLiteral("100 %"), std::nullopt},
        {"without the estimate", 1, 3, false, false, QStringLiteral("33 %"), std::nullopt},
        {"large counts", 2'000'000'000, 2'100'000'000, false, false, QStringLiteral("95 %"),
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, so that second 30 is new to it and the elapsed time is
        // given.
        ProgressEstimate e;
        const ProgressLabels l = e.update(30'000, c.position, c.maximum, c.cycling, c.showRest);
        EXPECT_EQ(l.dauer, QStringLiteral("0:30"));
        EXPECT_EQ(l.prozent, c.prozent);
        EXPECT_EQ(l.rest, c.rest);
    }
}

TEST(ProgressEstimate, ElapsedTimeOncePerSecondAlsoWithoutTheEstimate) {
    struct Case {
        const char* name;
        bool cycling, showRest;
    };
    const Case cases[] = {{"no estimate", false, false},
                          {"with the estimate", false, true},
                          {"cycling", true, false}};
    struct Step {
        qint64 ms;
        int position;
        std::optional<QString> dauer, prozent;
    };
    // Two records of 200 share a percent; its text still comes with each.
    const Step steps[] = {{200, 2, QStringLiteral("0:00"), QStringLiteral("1 %")},
                          {900, 3, std::nullopt, QStringLiteral("1 %")},
                          {1'000, 4, QStringLiteral("0:01"), QStringLiteral("2 %")},
                          {1'999, 5, std::nullopt, QStringLiteral("2 %")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One object for all four steps, since the test is about what it remembers between them.
        ProgressEstimate e;
        for (const Step& s : steps) {
            SCOPED_TRACE(s.ms);
            const ProgressLabels l = e.update(s.ms, s.position, 200, c.cycling, c.showRest);
            EXPECT_EQ(l.dauer, s.dauer);
            // Of 200 records, the third is 1.5 % and shows as 1 %, the fifth is 2.5 % and shows as
            // 2 %. Cycling has no end to measure against and gives no percentage.
            EXPECT_EQ(l.prozent, c.cycling ? std::nullopt : s.prozent);
        }
        // The next job shows its first second again.
        e.reset();
        EXPECT_EQ(e.update(0, 0, 200, c.cycling, c.showRest).dauer, QStringLiteral("0:00"));
    }
}
