/*
 * Checks searching and replacing in a form's text. A FormSearch object remembers where the last
 * match ended, so repeated calls with the same settings walk through the text, and a replacement
 * moves that position on. The tests therefore depend on the order of calls, and the replace-all
 * cases take a new object each.
 */
#include "printforms/designer/FormSearch.h"

#include <gtest/gtest.h>

using vx::printforms::designer::FormSearch;

TEST(FormSearchTest, FindsEachMatchThenReportsNoneAndStartsOver) {
    const QString text = QStringLiteral("Summe {V1.Summe} summe");
    FormSearch s;
    struct Step {
        // With case respected, the "summe" at 17 is passed over, so the third call finds nothing.
        // That miss also resets the position, which is why the fourth call is back at 0.
        bool matchCase;
        int start;  // -1: none
    } steps[] = {{true, 0}, {true, 10}, {true, -1}, {true, 0}};
    for (const Step& step : steps) {
        const auto hit = s.suchen(text, QStringLiteral("Summe"), step.matchCase);
        if (step.start < 0) {
            EXPECT_FALSE(hit.has_value());
        } else {
            ASSERT_TRUE(hit.has_value());
            EXPECT_EQ(hit->start, step.start);
            EXPECT_EQ(hit->length, 5);
        }
    }
    // Without case the copy is searched upper-cased and the third one is found, too; a changed
    // setting starts over.
    for (int start : {0, 10, 17}) {
        const auto hit = s.suchen(text, QStringLiteral("summe"), false);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->start, start);
    }
    EXPECT_FALSE(s.suchen(text, QStringLiteral("summe"), false).has_value());
}

// Inserted text is not searched again. Otherwise "a" replaced by "aa" would never end, and "abb"
// would lose a second match: the "ab" formed by the replacement stays, with a count of 1.
TEST(FormSearchTest, ReplaceAllEndsAndReplacesEachMatchOnce) {
    struct Case {
        const char* text;
        const char* pattern;
        const char* replacement;
        bool matchCase;
        const char* result;
        int count;
    } cases[] = {
        {"a b a", "a", "aa", true, "aa b aa", 2},
        {"Summe", "Summe", "Zwischensumme Summe", true, "Zwischensumme Summe", 1},
        {"aaaa", "aa", "a", true, "aa", 2},
        {"abb", "ab", "a", true, "ab", 1},
        {"Ab ab AB", "ab", "x", false, "x x x", 3},
        {"nichts", "z", "zz", true, "nichts", 0},
    };
    for (const Case& c : cases) {
        FormSearch s;
        QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(s.alleErsetzen(text, QString::fromLatin1(c.pattern),
                                 QString::fromLatin1(c.replacement), c.matchCase),
                  c.count)
            << c.text;
        EXPECT_EQ(text, QString::fromLatin1(c.result)) << c.text;
    }
}

TEST(FormSearchTest, ReplaceSelectsTheInsertedTextAndGoesOnBehindIt) {
    FormSearch s;
    QString text = QStringLiteral("x Summe Summe");
    const auto hit = s.suchen(text, QStringLiteral("Summe"), true);
    ASSERT_TRUE(hit);
    const auto sel = s.ersetzen(text, *hit, QStringLiteral("Summe2"));
    EXPECT_EQ(text, "x Summe2 Summe");
    EXPECT_EQ(sel.start, 2);
    EXPECT_EQ(sel.length, 6);
    // The new text fills 2 to 7, so the search goes on behind it and finds the second word at 9,
    // not the "Summe" within "Summe2".
    const auto next = s.suchen(text, QStringLiteral("Summe"), true);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->start, 9);
}
