/*
 * Checks three calculations behind a document period and status selection: presets for a date
 * range, shifting a range by its own length, and building the filter text. All three are called
 * with plain values and today's date is passed in, so the results depend on neither the clock nor
 * a database. Each test walks a table of inputs and expected results.
 */
#include "documents/commands/BelegZeitraum.h"

#include <gtest/gtest.h>

namespace {

using namespace vx::documents;
using V = ZeitraumVorgabe;

// An empty text does not parse and yields an invalid QDate, which the tables use for a date that
// is not filled in.
QDate zeitraumTag(const char* text) {
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy"));
}

// The presets for last or current periods count from today: on 10.02.2024 the last quarter is
// October to December 2023. The "Bis" presets keep the given start and count from it, so
// 10.04.2023 runs to 30.06.2023 for the quarter, although today is in 2024.
TEST(BelegZeitraumTest, PresetsFromTodayAndFromTheGivenStart) {
    const struct {
        const char* heute;
        V vorgabe;
        const char *alterVon, *von, *bis;
    } faelle[] = {
        {"15.01.2024", V::LetztenMonat, "", "01.12.2023", "31.12.2023"},
        {"10.02.2024", V::LetztesQuartal, "", "01.10.2023", "31.12.2023"},
        {"10.05.2024", V::LetztesQuartal, "", "01.01.2024", "31.03.2024"},
        {"20.11.2024", V::DiesesQuartal, "", "01.10.2024", "31.12.2024"},
        {"29.02.2024", V::DiesenMonat, "", "01.02.2024", "29.02.2024"},
        {"15.07.2024", V::DiesesJahr, "", "01.01.2024", "31.12.2024"},
        {"15.07.2024", V::LetztesJahr, "", "01.01.2023", "31.12.2023"},
        {"15.07.2024", V::BisMonatsende, "10.04.2023", "10.04.2023", "30.04.2023"},
        {"15.07.2024", V::BisQuartalsende, "10.04.2023", "10.04.2023", "30.06.2023"},
        {"15.07.2024", V::BisJahresende, "10.04.2023", "10.04.2023", "31.12.2023"},
        // Without a start the "bis" presets change nothing.
        {"15.07.2024", V::BisJahresende, "", "", "05.05.2024"},
    };
    for (const auto& c : faelle) {
        // The old end is the same in each case, which shows whether a preset replaced it or left
        // it alone.
        const Zeitraum alt{zeitraumTag(c.alterVon), zeitraumTag("05.05.2024")};
        const Zeitraum z = zeitraumVorgabe(c.vorgabe, alt, zeitraumTag(c.heute));
        EXPECT_EQ(z, (Zeitraum{zeitraumTag(c.von), zeitraumTag(c.bis)}))
            << c.heute << " " << int(c.vorgabe);
    }
}

// A range moves by its own number of months: February to March 2024 goes back to December 2023 to
// January 2024. Lengths of one, two, three, six and twelve months work, seven are refused. An end
// on 27 January still counts as a full month, one on the 26th does not. One missing date is
// reported as differing years, two missing dates as not possible.
TEST(BelegZeitraumTest, ShiftingAPeriod) {
    const QString jahr = QStringLiteral("Die beiden Daten müssen im selben Jahr liegen!");
    const QString nicht = QStringLiteral("Funktion mit diesen Daten nicht möglich!");
    const struct {
        const char *von, *bis;
        bool vor;
        const char *neuVon, *neuBis;
        QString fehler;
    } faelle[] = {
        {"01.01.2024", "31.03.2024", true, "01.04.2024", "30.06.2024", {}},
        {"01.04.2024", "30.06.2024", false, "01.01.2024", "31.03.2024", {}},
        {"01.10.2024", "31.12.2024", true, "01.01.2025", "31.03.2025", {}},
        {"01.01.2024", "31.12.2024", true, "01.01.2025", "31.12.2025", {}},
        {"01.01.2024", "31.12.2024", false, "01.01.2023", "31.12.2023", {}},
        {"01.02.2024", "29.02.2024", true, "01.03.2024", "31.03.2024", {}},
        {"01.02.2024", "31.03.2024", false, "01.12.2023", "31.01.2024", {}},
        {"01.07.2024", "31.12.2024", false, "01.01.2024", "30.06.2024", {}},
        {"01.01.2024", "31.07.2024", true, "", "", nicht},
        {"01.01.2024", "26.01.2024", true, "", "", nicht},
        {"01.01.2024", "27.01.2024", true, "01.02.2024", "29.02.2024", {}},
        {"01.12.2023", "31.01.2024", true, "", "", jahr},
        {"", "31.01.2024", true, "", "", jahr},
        {"", "", true, "", "", nicht},
    };
    for (const auto& c : faelle) {
        // Fresh for each case and compared on success too, so a successful shift must leave it
        // empty.
        QString fehler;
        const auto z = zeitraumVerschieben({zeitraumTag(c.von), zeitraumTag(c.bis)}, c.vor, fehler);
        EXPECT_EQ(fehler, c.fehler) << c.von << "-" << c.bis;
        if (c.fehler.isEmpty()) {
            ASSERT_TRUE(z.has_value()) << c.von;
            EXPECT_EQ(*z, (Zeitraum{zeitraumTag(c.neuVon), zeitraumTag(c.neuBis)}))
                << c.von << "-" << c.bis;
        } else {
            EXPECT_FALSE(z.has_value());
        }
    }
}

// The boxes stand, in order, for status 1, status 2, 3 up to 12, 13 up to 19, and 20. Brackets
// appear once a customer is added to a status condition: AND binds tighter than OR, so without
// them the customer would restrict just the last alternative. Customer 0 adds no condition.
TEST(BelegZeitraumTest, StatusFilterTexts) {
    const struct {
        StatusBoxen boxen;
        int kunde;
        const char* filter;
    } faelle[] = {
        {{false, false, false, false, false}, 0, ""},
        {{true, false, false, false, true}, 0, "Status=1 OR Status=20"},
        {{false, false, true, true, false},
         0,
         "Status>=3 AND Status<13 OR Status>=13 AND Status<20"},
        {{false, true, false, false, false}, 4711, "(Status=2) AND AdresseID=4711"},
        {{true, false, true, false, false},
         4711,
         "(Status=1 OR Status>=3 AND Status<13) AND AdresseID=4711"},
        {{false, false, false, false, false}, 4711, "AdresseID=4711"},
    };
    for (const auto& c : faelle)
        EXPECT_EQ(belegStatusFilter(c.boxen, c.kunde), QString::fromLatin1(c.filter));
}

}  // namespace
