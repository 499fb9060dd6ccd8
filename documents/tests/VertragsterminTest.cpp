/*
 * Checks the due date calculation twice: directly, on a table of contract values, and through a
 * posted record whose VertragNext must hold the same result.
 */
#include "documents/Vertragstermin.h"
#include "documents/tests/BelegFixture.h"

namespace {

using vx::documents::VertragDaten;
using vx::documents::VertragNaechsterTermin;

TEST(Vertragstermin, TheNextDueDateOfAContract) {
    struct Case {
        const char* what;
        // In order: interval in months, first month and year, month and year of the last run,
        // final month and year, and the day counted from zero.
        VertragDaten v;
        QDate expected;  // invalid: none
    };
    // The second case adds 3 months to November 2005 and gets February 2006; day 14 becomes the
    // 15th. In the run-out case December 2005 plus 3 is March 2006, past the final January 2006,
    // so nothing is due.
    const Case cases[] = {
        {"never run: its first month, even when past",
         {3, 4, 2004, {}, {}, {}, {}, 0},
         QDate(2004, 4, 1)},
        {"an interval carries into the next year",
         {3, 1, 2005, 11, 2005, {}, {}, 14},
         QDate(2006, 2, 15)},
        {"twelve months", {12, 1, 2008, 11, 2008, {}, {}, 0}, QDate(2009, 11, 1)},
        {"24 months", {24, 1, 2008, 11, 2008, {}, {}, 0}, QDate(2010, 11, 1)},
        {"run before its first month counts as never run",
         {1, 6, 2009, 3, 2009, {}, {}, 0},
         QDate(2009, 6, 1)},
        {"run out", {3, 1, 2005, 12, 2005, 1, 2006, 0}, QDate()},
        {"the last month itself is still due",
         {1, 1, 2005, 12, 2005, 1, 2006, 0},
         QDate(2006, 1, 1)},
        {"no interval", {{}, 1, 2005, {}, {}, {}, {}, 0}, QDate()},
        {"no first month", {1, {}, 2005, {}, {}, {}, {}, 0}, QDate()},
        {"an interval of 0 is never due", {0, 1, 2005, 1, 2005, {}, {}, 0}, QDate()},
    };
    for (const Case& c : cases) {
        // No date becomes an invalid QDate, which compares equal to the invalid one expected.
        const std::optional<QDate> d = VertragNaechsterTermin(c.v);
        EXPECT_EQ(d.value_or(QDate()), c.expected) << c.what;
    }
}

class VertragSpeichernTest : public vx::test::BelegFixture {};

// Same values as the table's carry into the next year, this time calculated by the post.
TEST_F(VertragSpeichernTest, ASavedContractKnowsWhenItIsDue) {
    beleg({{"Typ", 2},
           {"GruppeID", -4},
           {"VertragTurnus", 3},
           {"VertragErsterMonat", 1},
           {"VertragErsterJahr", 2005},
           {"VertragMonat", 11},
           {"VertragJahr", 2005},
           {"VertragErstellung", 14}});
    belege().post();
    EXPECT_EQ(f("VertragNext").asDate(), QDate(2006, 2, 15));
}

}  // namespace
