/*
 * Checks how a start and an end time become a quantity in hours, and how time rows are filled into
 * the text of a service. Both are plain functions, so no client or table is needed.
 */
#include "addresses/services/LeistungZeit.h"

#include <gtest/gtest.h>

namespace {

using vx::addresses::LeistungTextErsetzen;
using vx::addresses::ZeileBerechnen;
using vx::addresses::ZeitZeilen;

TEST(LeistungZeit, ARowCountsTenthsOfAnHourRoundedUp) {
    struct Case {
        const char *von, *bis;
        double menge;
    };
    // 61 minutes are a little over 1.0 hours and count 1.1; 7 minutes count 0.2. An end before the
    // start or a missing end gives 0, while a missing start counts as midnight.
    const Case cases[] = {
        {"8:00", "9:01", 1.1}, {"8:00", "8:06", 0.1}, {"8:00", "8:07", 0.2},
        {"9:00", "8:00", 0},   {"8:00", "8:00", 0},   {"08:30", "10:00", 1.5},
        {"8:00", "", 0},       {"", "1:00", 1},       {"7:59", "8:00", 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.von) + " - " + c.bis);
        EXPECT_DOUBLE_EQ(ZeileBerechnen(QString::fromLatin1(c.von), QString::fromLatin1(c.bis)),
                         c.menge);
    }
}

// The third row has a date but quantity 0, so it must yield no line.
ZeitZeilen zwei() {
    ZeitZeilen z;
    z[0] = {QStringLiteral("01.03.2026"), QStringLiteral("8:00"), QStringLiteral("9:01"), 1.1};
    z[1] = {QStringLiteral("02.03.2026"), QStringLiteral("9:00"), QStringLiteral("11:00"), 2};
    z[2] = {QStringLiteral("03.03.2026"), QStringLiteral("8:00"), QStringLiteral("8:00"), 0};
    return z;
}

TEST(LeistungZeit, ALineWithRowPlaceholdersIsRepeatedForEveryFilledRow) {
    // The name alone does not repeat a line. Quantities are written with a decimal comma, and a
    // missing name becomes "unbekannt".
    EXPECT_EQ(LeistungTextErsetzen(QStringLiteral("Wartung #N\r\n#D #M"), zwei(),
                                   QStringLiteral("Meier")),
              QStringLiteral("Wartung Meier\r\n01.03.2026 1,1\r\n02.03.2026 2"));
    EXPECT_EQ(LeistungTextErsetzen(QStringLiteral("#V-#B (#N)"), zwei(), std::nullopt),
              QStringLiteral("8:00-9:01 (unbekannt)\r\n9:00-11:00 (unbekannt)"));
    // Row 1 always gives its line, even empty.
    EXPECT_EQ(LeistungTextErsetzen(QStringLiteral("Tag #D."), ZeitZeilen{}, std::nullopt),
              QStringLiteral("Tag ."));
    EXPECT_EQ(LeistungTextErsetzen(QStringLiteral("a\rb"), ZeitZeilen{}, std::nullopt),
              QStringLiteral("a\r\nb"));
}

}  // namespace
