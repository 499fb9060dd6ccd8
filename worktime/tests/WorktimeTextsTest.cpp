#include "worktime/FlexitimeLimits.h"
#include "worktime/WorktimeTexts.h"

#include <gtest/gtest.h>

namespace vx::worktime {
namespace {

TEST(WorktimeTextsTest, TypedRecordTimesByKind) {
    struct Case {
        const char* kind;
        const char* text;
        Opt value;
        bool error;
    } cases[] = {
        {"4", "7:30", 27000, false}, {"4", "7:30:15", 27015, false}, {"4", "", {}, false},
        {"4", "x", {}, true},        {"5", "1,5", 3, false},         {"5", "0,25", 0, false},
        {"5", "0,75", 2, false},     {"5", "abc", {}, false},        {"6", "2:00", 120, false},
        {"7", "1:30", 90, false},    {"7", "1:x", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.text);
        const auto v = RecordTimeFromText(QString::fromLatin1(c.kind), QString::fromLatin1(c.text));
        ASSERT_TRUE(v);
        EXPECT_EQ(v->value, c.value);
        EXPECT_EQ(v->error, c.error);
    }
    // Without a kind, or for a kind without typed times, the text is ignored.
    EXPECT_FALSE(RecordTimeFromText(QString(), QStringLiteral("7:30")));
    EXPECT_FALSE(RecordTimeFromText(QStringLiteral("3"), QStringLiteral("7:30")));
}

TEST(WorktimeTextsTest, ShownRecordTimesByKind) {
    EXPECT_EQ(RecordTimeText(QStringLiteral("4"), 27015, true), "7:30:15");
    EXPECT_EQ(RecordTimeText(QStringLiteral("5"), 3, true), "1,5");
    EXPECT_EQ(RecordTimeText(QStringLiteral("6"), 120, true), "2:00");
    EXPECT_EQ(RecordTimeText(QStringLiteral("6"), 1, false), "");
    EXPECT_EQ(RecordTimeText(QStringLiteral("9"), -853, false), "-14:13");
    EXPECT_EQ(RecordTimeText(QStringLiteral("4"), std::nullopt, false), "");
}

TEST(WorktimeTextsTest, ZeitTextByKind) {
    struct Case {
        const char* kind;
        Opt von, bis;
        const char* text;
    } cases[] = {
        {"2", 1, 0, "1. Pause gearbeitet"}, {"2", 1, 1, "beide Pausen gearbeitet"},
        {"3", 1, 1, "Fehltage 0,5"},        {"4", 28800, 58500, "8:00 - 16:15"},
        {"4", 28800, {}, "8:00 - "},        {"5", 3, 1, "Urlaub +1,5"},
        {"6", 120, 0, "Gleitzeit - 2:00"},  {"7", 90, 1, "Überstunden + 1:30"},
        {"8", 2, 0, "Feiertag 1"},          {"9", {}, -853, "Abrechnung"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            RecordZeitText(QString::fromLatin1(c.kind), c.von, c.bis, QStringLiteral("Feiertag")),
            QString::fromUtf8(c.text))
            << c.kind;
    EXPECT_EQ(StatusText(2), QString::fromUtf8("unvollständig"));
    EXPECT_EQ(StatusText(std::nullopt), "");
}

TEST(WorktimeTextsTest, ModelTimesUpToMidnight) {
    EXPECT_EQ(ModelTimeFromText(QStringLiteral("24:00")).value, 1440);
    EXPECT_TRUE(ModelTimeFromText(QStringLiteral("24:01")).error);
    EXPECT_TRUE(ModelTimeFromText(QStringLiteral("-1:00")).error);
    EXPECT_FALSE(ModelTimeFromText(QString()).value);
    EXPECT_FALSE(ModelTimeFromText(QString()).error);
    EXPECT_EQ(BalanceFromText(QStringLiteral("-9:10")).value, -550);
}

TEST(WorktimeTextsTest, FlexitimeLimitWarnings) {
    const Limits l{QStringLiteral("GR"), 1, 0, 20, 60};
    EXPECT_EQ(FlexitimeLimitWarning(-45, l),
              "Sie haben die untere Gleitzeitgrenze von 0 Stunden\r"
              "um 45 Minuten unterschritten!");
    EXPECT_EQ(FlexitimeLimitWarning(1230, l),
              QString::fromUtf8("Sie haben die obere Gleitzeitgrenze von 20 Stunden\r"
                                "um 30 Minuten überschritten!"));
    EXPECT_EQ(FlexitimeLimitWarning(0, l), "");
    EXPECT_EQ(FlexitimeLimitWarning(1200, l), "");
}

}  // namespace
}  // namespace vx::worktime
