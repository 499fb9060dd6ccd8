#include "core/tools/Clock.h"
#include "core/tools/DateTools.h"
#include "core/tools/tests/QtPrinters.h"
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <ctime>
#include <thread>

using namespace vx::core;
using vx::ui::MessageKind;

namespace {

QDate d(const char* text) {
    return QDate::fromString(text, "dd.MM.yyyy");
}

struct DateCase {
    const char* today;
    const char* entry;
    int mode;
    const char* expected;  // nullptr: no date
};

void PrintTo(const DateCase& c, std::ostream* os) {
    *os << c.today << " \"" << c.entry << "\" mode " << c.mode;
}

class TextToDateTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(TextToDateTest, CompletesRelativeToToday) {
    const DateCase& c = GetParam();
    FixedClock clock(d(c.today));
    const std::optional<QDate> got = TextToDate(c.entry, c.mode);
    if (c.expected) {
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, d(c.expected));
    } else {
        EXPECT_FALSE(got.has_value()) << got->toString("dd.MM.yyyy").toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dates, TextToDateTest,
    ::testing::Values(
        // A day the month lacks moves the month: back, or ahead for dates ahead.
        DateCase{"15.04.2024", "31", 0, "31.03.2024"},
        DateCase{"15.04.2024", "31", 1, "31.05.2024"},
        DateCase{"15.03.2023", "29", 0, "29.01.2023"},
        DateCase{"15.03.2024", "29", 0, "29.02.2024"},
        DateCase{"15.03.2023", "30", 2, "30.01.2023"},
        // The month and the year are completed; mode 0 moves far past dates a year ahead.
        DateCase{"10.12.2024", "5.1.", 2, "05.01.2024"},
        DateCase{"10.12.2024", "5.1.", 0, "05.01.2025"},
        DateCase{"10.12.2024", "15", 0, "15.11.2024"}, DateCase{"10.12.2024", "5", 0, "05.12.2024"},
        DateCase{"10.01.2024", "15", 2, "15.12.2023"},
        DateCase{"10.12.2024", "5.1", 2, "05.01.2024"},
        DateCase{"10.12.2024", "24.12.", 2, "24.12.2023"},
        DateCase{"10.12.2024", "24.12.", 1, "24.12.2024"},
        DateCase{"10.12.2024", "31.12", 0, "31.12.2024"},
        DateCase{"10.12.2024", "11.12.", 2, "11.12.2023"},
        DateCase{"10.12.2024", "5,1,2023", 1, "05.01.2023"},
        DateCase{" 10.12.2024", " ^5.1.2023^ ", 2, "05.01.2023"},
        // Mode 1 moves dates before today ahead: level 3 by a year, level 2 by a month.
        DateCase{"10.03.2024", "5.2.", 1, "05.02.2025"},
        DateCase{"10.03.2024", "5", 1, "05.04.2024"}, DateCase{"10.12.2024", "5", 1, "05.01.2025"},
        DateCase{"10.03.2024", "29.2.", 1, "28.02.2025"},
        DateCase{"10.03.2024", "10.3.", 1, "10.03.2024"},
        // Two-digit years get today's century; birthdays go back a century when ahead.
        DateCase{"10.12.2024", "1.1.55", -1, "01.01.1955"},
        DateCase{"10.12.2024", "1.1.24", -1, "01.01.2024"},
        DateCase{"10.12.2024", "1.1.55", 0, "01.01.2055"},
        DateCase{"10.12.2024", "1.6.25", -1, "01.06.1925"},
        DateCase{"10.12.2024", "29.2.00", -1, "29.02.2024"},  // year 0 counts as not typed
        // Without dots: day, month and year in fixed widths.
        DateCase{"10.12.2024", "1203", 2, "12.03.2024"},
        DateCase{"10.12.2024", "120324", 2, "12.03.2024"},
        DateCase{"10.12.2024", "12032019", 2, "12.03.2019"},
        DateCase{"10.12.2024", "12 3", 2, nullptr},
        // Day 0 and a bare dot give today.
        DateCase{"10.12.2024", ".", 0, "10.12.2024"}, DateCase{"10.12.2024", "0", 1, "10.12.2024"},
        DateCase{"10.12.2024", "..2020", 0, "10.12.2024"},
        // No date at all.
        DateCase{"10.12.2024", "1.2.3.4", 0, nullptr},
        DateCase{"10.12.2024", "1.2.2024.", 0, "01.02.2024"},
        DateCase{"10.12.2024", "1.2.3.4.", 0, nullptr}, DateCase{"10.12.2024", "abc", 0, nullptr},
        DateCase{"10.12.2024", "", 0, nullptr}, DateCase{"10.12.2024", "   ", 0, nullptr},
        DateCase{"10.12.2024", "31.4.2024", 0, nullptr},
        DateCase{"10.12.2024", "29.2.2023", 0, nullptr},
        DateCase{"10.12.2024", "1.13.2024", 0, nullptr},
        DateCase{"10.12.2024", "-5.1.2024", 0, nullptr},
        // Only 01.01.1900 to 31.12.3999 may be typed.
        DateCase{"10.12.2024", "1.1.124", 0, nullptr},
        DateCase{"10.12.2024", "31.12.1899", 0, nullptr},
        DateCase{"10.12.2024", "1.1.1900", 0, "01.01.1900"},
        DateCase{"10.12.2024", "31.12.3999", 0, "31.12.3999"},
        DateCase{"10.12.2024", "1.1.4000", 0, nullptr},
        DateCase{"10.12.2024", "1.1.99999", 0, nullptr}));

TEST(ValidateDateText, SetsClearsAndRefuses) {
    vx::test::ScriptedDialogs dialogs;
    FixedClock clock(d("10.12.2024"));
    std::optional<QDate> field;
    EXPECT_FALSE(ValidateDateText("", field));
    EXPECT_TRUE(ValidateDateText("24.12.", field));
    EXPECT_EQ(field, d("24.12.2024"));
    EXPECT_FALSE(ValidateDateText("24.12.2024", field));  // same value: unchanged
    dialogs.expect(MessageKind::Error, "\"30.2.\" ist kein gültiges Datum!");
    EXPECT_TRUE(ValidateDateText("30.2.", field));
    EXPECT_FALSE(field.has_value());
    field = d("01.01.2024");
    EXPECT_TRUE(ValidateDateText("", field));
    EXPECT_FALSE(field.has_value());
}

TEST(AddDaysAsMonths, ThirtyDaysAreOneMonth) {
    struct Case {
        int days;
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {30, "31.01.2024", "29.02.2024"},
        {35, "31.01.2023", "05.03.2023"},
        {60, "31.12.2023", "29.02.2024"},
        {0, "15.05.2024", "15.05.2024"},
        {29, "15.05.2024", "13.06.2024"},
        {30, "30.04.2024", "30.05.2024"},
        {30, "31.03.2024", "30.04.2024"},
        {360, "15.05.2024", "15.05.2025"},
        {390, "15.12.2024", "15.01.2026"},
        // Negative counts move back the same way instead of running for ever.
        {-30, "31.03.2024", "29.02.2024"},
        {-35, "05.03.2023", "31.01.2023"},
        {-30, "15.01.2024", "15.12.2023"},
        {-390, "15.01.2026", "15.12.2024"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddDaysAsMonths(c.days, d(c.from)), d(c.to)) << c.days << " " << c.from;
}

TEST(DateParts, MonthEndsWeeksAndNames) {
    EXPECT_EQ(LastDayOfMonth(d("10.02.2024")), d("29.02.2024"));
    EXPECT_EQ(LastDayOfMonth(d("10.02.2100")), d("28.02.2100"));
    EXPECT_EQ(LastDayOfMonth(d("31.12.2024")), d("31.12.2024"));
    EXPECT_EQ(FirstDayOfMonth(d("31.12.2024")), d("01.12.2024"));
    EXPECT_EQ(IsoWeekday(d("10.03.2024")), 7);
    EXPECT_EQ(IsoWeekday(d("11.03.2024")), 1);
    const std::pair<const char*, int> weeks[] = {
        {"29.12.2025", 1}, {"28.12.2025", 52}, {"01.01.2021", 53}, {"04.01.2021", 1},
        {"31.12.2024", 1}, {"30.12.2024", 1},  {"01.01.2023", 52}, {"31.12.1899", 52},
    };
    for (const auto& [date, week] : weeks)
        EXPECT_EQ(IsoWeekNumber(d(date)), week) << date;
    EXPECT_EQ(IsoWeekNumber(QDate(1899, 12, 30)), -1);
    EXPECT_EQ(IsoWeekNumber(QDate()), -1);
    EXPECT_EQ(DateToYmdText(d("05.03.2024")), "20240305");
    EXPECT_EQ(DateToLongText(d("05.03.2024")), "5. März 2024");
    EXPECT_EQ(WeekdayNames().at(d("10.03.2024").dayOfWeek() % 7), "Sonntag");
}

TEST(DateRangeToText, ShortensTheFromDateInOneYear) {
    EXPECT_EQ(DateRangeToText(d("12.03.2024"), d("12.03.2024")), "12.03.2024");
    EXPECT_EQ(DateRangeToText(d("05.03.2024"), d("12.03.2024")), "05. - 12.03.2024");
    EXPECT_EQ(DateRangeToText(d("28.02.2024"), d("03.03.2024")), "28.02. - 03.03.2024");
    EXPECT_EQ(DateRangeToText(d("30.12.2023"), d("02.01.2024")), "30.12.2023 - 02.01.2024");
}

TEST(TimeTexts, MinutesAndSecondsBothWays) {
    EXPECT_EQ(MinutesToText(-75), "-1:15");
    EXPECT_EQ(MinutesToText(0), "0:00");
    EXPECT_EQ(MinutesToText(605), "10:05");
    EXPECT_EQ(SecondsToText(3725), "1:02:05");
    EXPECT_EQ(SecondsToText(-61), "-0:01:01");
    EXPECT_DOUBLE_EQ(MinutesToDecimalHours(90), 1.5);
    EXPECT_EQ(TimeToMinutes(QTime(8, 30, 59)), 510);

    struct Case {
        const char* text;
        bool seconds;
        int expected;
    };
    const Case cases[] = {
        {"1:30", false, 90},    {"-0:45", false, -45},   {"0:-45", false, -45},
        {"", false, -1},        {"  ", false, -1},       {"1:x", false, -2},
        {"abc", false, -2},     {"45", false, 45},       {":30", false, 30},
        {"2:", false, 120},     {"1:30:15", true, 5415}, {"1:30", true, 5400},
        {"1:30:15", false, -2}, {"--1:00", false, -2},   {"1: 30", false, 90},
        {"-", false, -2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextToMinutes(c.text, c.seconds), c.expected) << c.text;
}

TEST(NormalizeTimeText, CompletesShortEntries) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},         {"8", "08:00"},    {"830", "08:30"},   {"1230", "12:30"},
        {"12", "12:00"},  {"35", "03:50"},   {"245", "02:45"},   {"9:5", "09:50"},
        {":30", "00:30"}, {"12:3", "12:30"}, {"12:30", "12:30"}, {"2", "02:00"},
        {"99", "09:90"},  // no sensible completion: the time check refuses it
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(NormalizeTimeText(in), out) << in;
}

TEST(Timeout, ZeroSecondsHaveElapsedAtOnce) {
    MarkStartTime();
    EXPECT_TRUE(TimeoutElapsed(0, false));
    EXPECT_FALSE(TimeoutElapsed(3599, true));  // sleeps one step, then reports not yet
}

}  // namespace

// The local day in zones far from UTC either way, each asked on a thread of its own (whose
// clock has not yet asked the zone's offset).
TEST(ClockTest, TodayIsTheLocalDateOfTheZone) {
    const QByteArray zone = qgetenv("TZ");
    for (const char* tz : {"UTC0", "KIR-14", "SST11", "NPT-5:45"}) {
        qputenv("TZ", tz);
        tzset();
        QDate before, today, after;
        std::thread([&] {
            before = QDate::currentDate();
            today = Clock::today();
            after = QDate::currentDate();
        }).join();
        EXPECT_TRUE(today == before || today == after)
            << tz << ": " << today.toString().toStdString();
    }
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
}
