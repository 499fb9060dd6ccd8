/*
 * Checks the text helpers for order files on fixed inputs: the letter case of names, the splitting
 * of a line into fields and the shortening of an escaped ampersand.
 */
#include "shipping/webshop/OrderText.h"

#include <gtest/gtest.h>

namespace vx::shipping::webshop {
namespace {

TEST(OrderTextTest, NamesAreCorrectedByTheirKind) {
    struct Case {
        const char* text;
        NameCase mode;
        const char* expected;
    };
    // The kind decides what changes. "MÜller" loses its second capital as a family name but keeps
    // it as a second line. Words such as "am", "der" and "van" stay small, except that a given
    // name like "hans-peter" gets a capital after the hyphen too.
    const Case cases[] = {
        {"hans-peter", NameCase::GivenName, "Hans-Peter"},
        {"MÜller", NameCase::FamilyName, "Müller"},
        {"MÜller", NameCase::SecondLine, "MÜller"},
        {"hauptstraße 12a", NameCase::Street, "Hauptstraße 12a"},
        {"am markt", NameCase::Town, "am Markt"},
        {"haus der technik", NameCase::SecondLine, "Haus der Technik"},
        {"van der berg", NameCase::FamilyName, "van der Berg"},
        // Not a small letter first: only the capital pair is looked at.
        {"ßtraße", NameCase::Street, "ßtraße"},
        {"12 hauptstraße", NameCase::Street, "12 hauptstraße"},
        {"", NameCase::FamilyName, ""},
        {"ÖStrasse", NameCase::Street, "Östrasse"},
        // A street's digit ends the walk; other kinds go on after it.
        {"weg 3 süd", NameCase::Street, "Weg 3 süd"},
        {"weg 3 süd", NameCase::Town, "Weg 3 Süd"},
        {"ab_cd/ef.gh", NameCase::Town, "Ab_Cd/Ef.Gh"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CorrectNameCase(QString::fromUtf8(c.text), c.mode), QString::fromUtf8(c.expected))
            << c.text << " mode " << int(c.mode);
}

TEST(OrderTextTest, FieldsEndAtEverySemicolonAndAreTrimmed) {
    // Each call cuts its field and the semicolon off the front of the line. Quotes do not protect
    // a semicolon, so "b;c" falls into two fields. The fourth call meets only ";" and leaves the
    // line empty.
    QString line = QStringLiteral(" a ; \"b;c\" ;;");
    EXPECT_EQ(NextImportField(line), QStringLiteral("a"));
    EXPECT_EQ(NextImportField(line), QStringLiteral("\"b"));
    EXPECT_EQ(NextImportField(line), QStringLiteral("c\""));
    EXPECT_EQ(NextImportField(line), QString());
    EXPECT_EQ(line, QString());
}

TEST(OrderTextTest, OnlyTheFirstEscapedAmpersandOfALineIsShortened) {
    // The result "&&amp;" shows that the text is not searched again after the first replacement.
    EXPECT_EQ(ShortenFirstAmpersand(QStringLiteral("a &amp;&amp; b")),
              QStringLiteral("a &&amp; b"));
    EXPECT_EQ(ShortenFirstAmpersand(QStringLiteral("a & b")), QStringLiteral("a & b"));
}

}  // namespace
}  // namespace vx::shipping::webshop
