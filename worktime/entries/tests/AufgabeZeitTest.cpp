/*
 * Checks the whole minutes between two moments and the reading of minutes from text, including
 * their edge cases.
 */
#include "worktime/entries/AufgabeZeit.h"

#include <gtest/gtest.h>

namespace vx::worktime::test {
namespace {

TEST(StoppuhrTest, WholeMinutesAcrossMidnightAndNoneForAFutureStart) {
    const QDate heute(2024, 4, 15);
    const struct {
        QDateTime start, jetzt;
        int minuten;
    } cases[] = {
        {QDateTime(heute.addDays(-1), QTime(23, 50)), QDateTime(heute, QTime(0, 10)), 20},
        {QDateTime(heute, QTime(8, 0)), QDateTime(heute, QTime(8, 20, 59)), 20},
        {QDateTime(heute.addDays(-2), QTime(8, 0)), QDateTime(heute, QTime(7, 0)), 2820},
        {QDateTime(heute, QTime(9, 0)), QDateTime(heute, QTime(8, 0)), 0},
        {QDateTime(heute.addDays(1), QTime(0, 0)), QDateTime(heute, QTime(23, 0)), 0},
    };
    // Seconds are cut off, not rounded: 8:00:00 to 8:20:59 gives 20. The third case spans 47
    // hours, hence 2820.
    for (const auto& c : cases)
        EXPECT_EQ(StoppuhrMinuten(c.start, c.jetzt), c.minuten) << c.start.toString().toStdString();
    // Empty text counts as 0, while -1 marks text that is no whole number.
    EXPECT_EQ(MinutenAusText(QString()), 0);
    EXPECT_EQ(MinutenAusText(QStringLiteral(" 12 ")), 12);
    EXPECT_EQ(MinutenAusText(QStringLiteral("zwölf")), -1);
    EXPECT_EQ(MinutenAusText(QStringLiteral("1,5")), -1);
}

}  // namespace
}  // namespace vx::worktime::test
