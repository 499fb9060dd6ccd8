/*
 * Checks the date functions of the birthday list with tables of fixed dates, so no result depends
 * on the day the tests run. The cases sit where the rules change: the turn of the year, the edges
 * of the acute window, the leap day and the last day of a zodiac sign. Neither a database nor a
 * form is needed.
 */
#include "calendar/birthdays/GeburtstagFelder.h"

#include <gtest/gtest.h>

using namespace vx::calendar::birthdays;

namespace {

TEST(GeburtstagFelderTest, KeysOrderTheYearAndItsTurn) {
    struct Case {
        QDate datum;
        const char* key1;
        const char* key2;
    };
    // March and December show where the two keys differ and agree, and 1 October is the first day
    // on which they agree. The null date gives a null QString, which Qt compares as equal to "".
    const Case cases[] = {{{1970, 3, 15}, "0315", "2315"},
                          {{1970, 12, 15}, "1215", "1215"},
                          {{1970, 1, 15}, "0115", "2115"},
                          {{1970, 10, 1}, "1001", "1001"},
                          {{}, "", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(GebKey1(c.datum), QString::fromLatin1(c.key1)) << c.key1;
        EXPECT_EQ(GebKey2(c.datum), QString::fromLatin1(c.key2)) << c.key2;
    }
}

TEST(GeburtstagFelderTest, TheAcuteWindowCrossesTheTurnOfTheYearOnTheSecondKey) {
    struct Case {
        QDate heute;
        int nachher, vorher;
        const char* index;
        const char* von;
        const char* bis;
    };
    // Here `nachher` comes before `vorher`, the reverse of the function's parameters. 1 January
    // less 2 days is 30 December and plus 5 is 6 January, so "0106" turns into "2106". A window of
    // 0 and 0 has equal ends and stays on the first index.
    const Case cases[] = {{{2025, 12, 15}, 2, 30, "GebIdx2", "1213", "2114"},
                          {{2025, 1, 1}, 2, 5, "GebIdx2", "1230", "2106"},
                          {{2025, 6, 10}, 0, 0, "GebIdx1", "0610", "0610"},
                          {{2025, 6, 10}, 2, 5, "GebIdx1", "0608", "0615"}};
    for (const Case& c : cases) {
        const AkutBereich b = AkutBereichOf(c.heute, c.vorher, c.nachher);
        EXPECT_EQ(b.index, QString::fromLatin1(c.index)) << c.von;
        EXPECT_EQ(b.von, QString::fromLatin1(c.von));
        EXPECT_EQ(b.bis, QString::fromLatin1(c.bis));
    }
}

TEST(GeburtstagFelderTest, TheListShowsTheNearestAnniversary) {
    struct Case {
        QDate geburt, heute;
        int tage;
        bool akut;
        const char* nochTage;
        const char* alter;
    };
    // With 5 days ahead and 2 back, 20 May is the last acute day seen from 15 May and 21 May the
    // first beyond it. On 1 July, 30 December is 182 days ahead, over the limit of 180, so the one
    // before counts: -183.
    const Case cases[] = {
        {{1980, 1, 2}, {2025, 12, 30}, 3, true, "in 3 Tagen", "wird 46"},
        {{1980, 12, 30}, {2025, 7, 1}, -183, false, "", "44"},
        {{1980, 5, 14}, {2025, 5, 15}, -1, true, "gestern", "wurde 45"},
        {{1980, 5, 15}, {2025, 5, 15}, 0, true, "heute", "wird 45"},
        {{1980, 5, 17}, {2025, 5, 15}, 2, true, "übermorgen", "wird 45"},
        {{1980, 5, 20}, {2025, 5, 15}, 5, true, "in 5 Tagen", "wird 45"},
        {{1980, 5, 21}, {2025, 5, 15}, 6, false, "", "44"},
    };
    for (const Case& c : cases) {
        // The birth date differs in each case, so it tells which one failed.
        SCOPED_TRACE(c.geburt.toString().toStdString());
        const GeburtstagAnzeige a = GeburtstagAnzeigeOf(c.geburt, c.heute, 5, 2);
        EXPECT_EQ(a.tage, c.tage);
        EXPECT_EQ(a.akut, c.akut);
        EXPECT_EQ(a.nochTage, QString::fromUtf8(c.nochTage));
        EXPECT_EQ(a.alter, QString::fromUtf8(c.alter));
    }
}

TEST(GeburtstagFelderTest, TheLeapDayAndTheZodiacBounds) {
    // 2023 has no 29 February, so the text does not parse and 1 March is returned; 2024 keeps the
    // day.
    EXPECT_EQ(StrToGebDatum(QStringLiteral("29.02.2023")), QDate(2023, 3, 1));
    EXPECT_EQ(StrToGebDatum(QStringLiteral("29.02.2024")), QDate(2024, 2, 29));
    // Each pair is the last day of a sign and the first day of the next; 22 December reaches the
    // second Steinbock row of the table.
    const struct {
        QDate datum;
        const char* zeichen;
    } cases[] = {{{1990, 1, 20}, "Steinbock"}, {{1990, 1, 21}, "Wassermann"},
                 {{1990, 6, 21}, "Zwilling"},  {{1990, 6, 22}, "Krebs"},
                 {{1990, 12, 21}, "Schütze"},  {{1990, 12, 22}, "Steinbock"}};
    for (const auto& c : cases)
        EXPECT_EQ(Sternzeichen(c.datum), QString::fromUtf8(c.zeichen)) << c.zeichen;
    EXPECT_EQ(GeburtstagVerlinktText(QStringLiteral("Adresse 17")),
              QStringLiteral("Dieser Geburtstag ist mit Adresse 17 verlinkt!\nEntfernen Sie dort "
                             "den Haken \"melden\"."));
}

}  // namespace
