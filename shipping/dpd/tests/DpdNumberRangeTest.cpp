/*
 * Tests how parcel numbers are drawn from a sender's range, without a database or a client. A draw
 * changes the range it is given: it hands out the next number, moves `next` on and notes the day
 * the pass began. The state therefore carries over from one draw to the following one within a
 * test. The retry helper is tested apart from this, with counters in place of a real draw and a
 * real pause.
 */
#include "shipping/dpd/DpdNumberRange.h"

#include <gtest/gtest.h>

namespace vx::shipping::dpd::test {
namespace {

const QDate kDay0(2026, 3, 2);

// Three numbers, with `next` empty and `start` null: a range from which nothing has been drawn
// yet.
SenderRange range3() {
    return {QStringLiteral("0001"), QStringLiteral("0003"), QString(), QDate()};
}

TEST(DpdNumberRangeTest, PassThroughARangeAndItsNext) {
    SenderRange r = range3();
    EXPECT_EQ(DrawPaketNummer(r, kDay0).number, QStringLiteral("0001"));
    // The first draw fixes the start of the pass. Later draws leave it alone, which is why the
    // refusal below still names kDay0.
    EXPECT_EQ(r.start, kDay0);
    EXPECT_EQ(DrawPaketNummer(r, kDay0).number, QStringLiteral("0002"));
    EXPECT_EQ(DrawPaketNummer(r, kDay0.addDays(3)).number, QStringLiteral("0003"));
    // After the last number `next` is empty again. What tells this from a fresh range is that
    // `start` is now set.
    EXPECT_TRUE(r.next.isEmpty());

    // Within the pass a used-up range gives nothing and leaves the range as it is.
    SenderRange used = r;
    // Day kRangePassDays after the start still belongs to the pass. The draw works on a copy, so
    // that `r` stays as it was for the new pass further down.
    const NumberDraw refused = DrawPaketNummer(used, kDay0.addDays(kRangePassDays));
    EXPECT_TRUE(refused.number.isEmpty());
    EXPECT_EQ(refused.error, RangeUsedUpText(kDay0));
    EXPECT_TRUE(refused.error.startsWith(
        QStringLiteral("Sie haben den Ihren zugewiesenen Nummernkreis am 02.03.2026 begonnen")));
    EXPECT_EQ(used.start, kDay0);

    // The day after the pass a new one begins.
    const NumberDraw again = DrawPaketNummer(r, kDay0.addDays(kRangePassDays + 1));
    EXPECT_EQ(again.number, QStringLiteral("0001"));
    EXPECT_TRUE(again.error.isEmpty());
    // The new pass begins at the first number of the range and takes the day of this draw as its
    // start.
    EXPECT_EQ(r.next, QStringLiteral("0002"));
    EXPECT_EQ(r.start, kDay0.addDays(kRangePassDays + 1));
}

TEST(DpdNumberRangeTest, NextCarriesAndOutOfRangeNextIsUsedUp) {
    // Counting up from 0999 carries into the fourth digit. Numbers are texts of fixed width, so
    // the leading zeros have to survive each step.
    SenderRange wide{QStringLiteral("0001"), QStringLiteral("9999"), QStringLiteral("0999"), kDay0};
    EXPECT_EQ(DrawPaketNummer(wide, kDay0).number, QStringLiteral("0999"));
    EXPECT_EQ(wide.next, QStringLiteral("1000"));

    // In turn these lie above the range, have the wrong length, hold a letter, lie below the range
    // and have one digit too many. Each is refused as used up, so a damaged `next` cannot hand out
    // a number outside the range.
    for (const char* next : {"0007", "A1", "00A1", "0000", "00001"}) {
        SCOPED_TRACE(next);
        SenderRange r = range3();
        r.next = QLatin1String(next);
        r.start = kDay0;
        const NumberDraw d = DrawPaketNummer(r, kDay0.addDays(1));
        EXPECT_TRUE(d.number.isEmpty());
        EXPECT_EQ(d.error, RangeUsedUpText(kDay0));
    }
}

TEST(DpdNumberRangeTest, ValidRanges) {
    // Both ends need four digits and must be in order. `next` may be empty, and otherwise needs
    // the same width and a place between the ends: 0002 fits 0001-0003, but 0004 and 02 do not.
    const struct {
        const char* von;
        const char* bis;
        const char* next;
        bool valid;
    } cases[] = {
        {"0001", "0003", "", true},
        {"0001", "0003", "0002", true},
        {"0001", "0003", "0004", false},
        {"0003", "0001", "", false},
        {"001", "0003", "", false},
        {"0001", "0003", "02", false},
        {"", "", "", false},
        {"00a1", "0003", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.von) + "-" + c.bis + " " + c.next);
        EXPECT_EQ(RangeIsValid(QLatin1String(c.von), QLatin1String(c.bis), QLatin1String(c.next)),
                  c.valid);
    }
}

TEST(DpdNumberRangeTest, HeldSenderIsTriedFiveTimes) {
    int tries = 0;
    int pauses = 0;
    // An empty optional stands for a draw that could not take place and is worth another try. A
    // NumberDraw ends the loop.
    const NumberDraw failed = DrawWithRetries(
        [&]() -> std::optional<NumberDraw> {
            ++tries;
            return std::nullopt;
        },
        [&] { ++pauses; });
    EXPECT_EQ(tries, kDrawTries);
    // The pauses lie between the tries, so there is one fewer. After the last failed try the error
    // comes back without a further wait.
    EXPECT_EQ(pauses, kDrawTries - 1);
    EXPECT_TRUE(failed.number.isEmpty());
    EXPECT_EQ(failed.error, NumberLoadFailedText());

    tries = 0;
    const NumberDraw late = DrawWithRetries(
        [&]() -> std::optional<NumberDraw> {
            // Fails until the last permitted try and then delivers, which shows that the last
            // try's number is used and the earlier failures leave no error behind.
            if (++tries < kDrawTries)
                return std::nullopt;
            return NumberDraw{QStringLiteral("0001"), QString()};
        },
        [] {});
    EXPECT_EQ(late.number, QStringLiteral("0001"));
    EXPECT_TRUE(late.error.isEmpty());
}

}  // namespace
}  // namespace vx::shipping::dpd::test
