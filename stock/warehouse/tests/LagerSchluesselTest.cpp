/*
 * Checks the text rules for place keys: counting up, padding to three characters, validating a
 * range and reading numbers out of a part. The functions take and return plain strings, so the
 * tests need no database or fixture.
 */
#include "stock/warehouse/LagerSchluessel.h"

#include <gtest/gtest.h>

namespace {

using namespace vx::stock;

// "  9" becomes " 10": the 9 wraps to 0 and the carry turns the blank into 1. Letters wrap to A or
// a in their own case. In " -9" the carry skips the hyphen and gives "1-0".
TEST(LagerSchluessel, KeysCountFromTheLastPositionWithCarry) {
    const struct {
        const char *key, *next;
    } faelle[] = {
        {"  9", " 10"},
        {"  Z", " 1A"},
        {" 1Z", " 2A"},
        {"  z", " 1a"},
        // A position that cannot count passes the carry on.
        {"  1", "  2"},
        {"   ", "  1"},
        {" -9", "1-0"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.key);
        EXPECT_EQ(naechsterSchluessel(QString::fromLatin1(f.key)), QString::fromLatin1(f.next));
    }
    // Exhausted means that the carry ran out of the three positions; "998" still leads to the
    // valid "999".
    EXPECT_TRUE(schluesselErschoepft(naechsterSchluessel(QStringLiteral("999"))));
    EXPECT_TRUE(schluesselErschoepft(naechsterSchluessel(QStringLiteral("ZZZ"))));
    EXPECT_FALSE(schluesselErschoepft(naechsterSchluessel(QStringLiteral("998"))));
}

// Longer input keeps its last three characters, and an empty part stays empty instead of becoming
// three blanks.
TEST(LagerSchluessel, PartsAreStoredRightAlignedToThree) {
    EXPECT_EQ(lagerTeil(QStringLiteral("1")), QStringLiteral("  1"));
    EXPECT_EQ(lagerTeil(QStringLiteral("3A")), QStringLiteral(" 3A"));
    EXPECT_EQ(lagerTeil(QStringLiteral("12345")), QStringLiteral("345"));
    EXPECT_EQ(lagerTeil(QString()), QString());
}

// An empty list means the range is valid. "9" to "10" passes although "9" sorts after "10" as
// plain text.
TEST(LagerSchluessel, RangeChecks) {
    const QString name = QStringLiteral("Regal / Schrank");
    EXPECT_TRUE(bereichFehler(QStringLiteral("9"), QStringLiteral("10"), name).isEmpty());
    EXPECT_TRUE(bereichFehler(QStringLiteral("A"), QStringLiteral("C"), name).isEmpty());
    EXPECT_TRUE(bereichFehler(QStringLiteral("1A"), QStringLiteral("3Z"), name).isEmpty());
    EXPECT_EQ(bereichFehler(QStringLiteral("5"), QStringLiteral("3"), name),
              QStringList{QStringLiteral(
                  "Der obere Grenzwert für Regal / Schrank ist kleiner als der untere!")});
    EXPECT_EQ(bereichFehler(QString(), QStringLiteral("3"), name),
              QStringList{QStringLiteral("Angaben für Regal / Schrank unvollständig!")});
    // "A" and "10" differ in kind at the last position, which yields this one message and no
    // additional one about the order.
    const QStringList gemischt = bereichFehler(QStringLiteral("A"), QStringLiteral("10"), name);
    ASSERT_EQ(gemischt.size(), 1);
    EXPECT_TRUE(gemischt[0].startsWith(QStringLiteral(
        "Ziffern und Buchstaben müssen innerhalb der Grenzen für Regal / Schrank gleich verteilt "
        "sein")));
    EXPECT_TRUE(gemischt[0].endsWith(QStringLiteral("7,8,9,10 und A,B..X,Y,Z,1A.")));
}

TEST(LagerSchluessel, PlaceNumbersCountOnlyTheirDigits) {
    EXPECT_EQ(platzNummer(QStringLiteral("  3")), 3);
    EXPECT_EQ(platzNummer(QStringLiteral(" 7B")), 7);
    EXPECT_EQ(platzNummer(QStringLiteral("  X")), 0);
    // The sub-place number becomes a letter, 1 for A, so 3 gives C.
    EXPECT_EQ(unterPlatz(QStringLiteral("5"), 3), QStringLiteral("5C"));
    EXPECT_EQ(fehlerCode(60), QStringLiteral("\nFehler E160"));
}

}  // namespace
