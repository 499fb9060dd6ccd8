/*
 * Checks how numbers become text and back: decimal rounding, German number formats, scaled
 * integers, day distances, and the quoting and coding of exported values. Most tests run a table
 * of inputs against exact results. CsvMasking is the exception, as it keeps its mode and texts
 * between calls, so the order of the calls in its test matters.
 */
#include "core/tools/DateTools.h"
#include "core/tools/ExportCoding.h"
#include "core/tools/NumberText.h"
#include "core/tools/tests/QtPrinters.h"
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <iomanip>
#include <limits>

using namespace vx::core;

namespace {

// The results are compared exactly, so RundeWert must return the very double that the decimal
// literal gives. A product such as 2.50 * 1.19 lies a few units of the last binary place below
// 2.975 and must still count as a half, whereas 2.975 - 1e-9 must not. Any tolerance for halves
// therefore has to lie between these two distances.
TEST(RundeWert, HalvesGoToTheEvenNeighbourOnTheDecimalValue) {
    struct Case {
        int decimals;
        double value;
        double expected;
    };
    const Case cases[] = {
        {2, 0.125, 0.12},
        {2, 0.375, 0.38},
        {2, -0.125, -0.12},
        {2, -0.375, -0.38},
        {0, 2.5, 2.0},
        {0, 3.5, 4.0},
        {0, -2.5, -2.0},
        {2, 12.3449, 12.34},
        {3, 1.0005, 1.0},
        {5, 0.123456, 0.12346},
        // Halves stored just below or above the half in binary round as the decimal value does.
        {2, 2.975, 2.98},
        {2, 2.50 * 1.19, 2.98},  // 2.9749999999999996 in binary
        {2, 1.785, 1.78},
        {2, 12.495, 12.5},
        {2, 2.675, 2.68},
        {2, -2.975, -2.98},
        {2, 1.005, 1.0},
        {2, 1.015, 1.02},
        {2, 15.5 * 1.19, 18.44},
        {2, 0.005, 0.0},
        {2, 0.015, 0.02},
        // A real distance from the half decides, however small.
        {2, 2.975 - 1e-9, 2.97},
        {2, 2.965 + 1e-9, 2.97},
        {2, 0.125 + 1e-9, 0.13},
        {2, 0.125 - 1e-9, 0.12},
        {2, -0.125 - 1e-9, -0.13},
        {5, 1.234565, 1.23456},
        {5, 1.234575, 1.23458},
        {5, 1.2345651, 1.23457},
        {0, 0.5, 0.0},
        {0, 1.5, 2.0},
        // Large amounts and tiny values.
        {2, 1234567.125, 1234567.12},
        {2, 1234567.135, 1234567.14},
        {2, 98765432.1049, 98765432.1},
        {2, 1e-20, 0.0},
        {2, 0.0, 0.0},
        // More than 5 decimals, or fewer than 0, leave the value as it is.
        {6, 1.23456789, 1.23456789},
        {6, 2.50 * 1.19, 2.50 * 1.19},
        {-1, 1.5, 1.5},
    };
    // Seventeen digits tell any two doubles apart; the default six would print 2.975 and
    // 2.9749999999999996 alike.
    for (const Case& c : cases)
        EXPECT_EQ(RundeWert(c.decimals, c.value), c.expected)
            << c.decimals << " " << std::setprecision(17) << c.value;
}

// Every net price from 0.01 to 999.99 at 19 % and 7 %: its gross price and its VAT rounded to the
// cent as an exact computation in whole cents gives them.
TEST(RundeWert, EveryNetPriceAtBothRatesMatchesTheWholeCentComputation) {
    // Takes an amount in hundredths of a cent and rounds halves to the even cent in integers, free
    // of binary error. For 2.50 at 19 %, 250 * 119 = 29750 gives 297 cents and a rest of 50; 297
    // is odd, so the result is 2.98. It is meant for amounts that are not negative, since the
    // remainder would otherwise be negative too.
    const auto centsHalfEven = [](qint64 hundredths) {
        qint64 cents = hundredths / 100;
        const qint64 rest = hundredths % 100;
        if (rest > 50 || (rest == 50 && cents % 2 != 0))
            ++cents;
        return double(cents) / 100;
    };
    for (const int rate : {19, 7}) {
        const double factor = 1 + rate / 100.0;
        int grossWrong = 0, vatWrong = 0;
        for (qint64 cents = 1; cents <= 99999; ++cents) {
            const double net = double(cents) / 100;
            const double gross = RundeWert(2, net * factor);
            const double vat = RundeWert(2, net * rate / 100);
            // The counter goes up only on a mismatch, because && stops before it otherwise. Every
            // mismatch is counted, but just the first three are printed, which keeps a broken
            // rounding from flooding the output with thousands of lines.
            if (gross != centsHalfEven(cents * (100 + rate)) && grossWrong++ < 3)
                ADD_FAILURE() << rate << " % gross of " << net << ": " << gross;
            if (vat != centsHalfEven(cents * rate) && vatWrong++ < 3)
                ADD_FAILURE() << rate << " % VAT of " << net << ": " << vat;
        }
        EXPECT_EQ(grossWrong, 0) << rate << " %";
        EXPECT_EQ(vatWrong, 0) << rate << " %";
    }
}

// Rounding comes before grouping, so 999.999 gains a thousands dot. Cutting zeros works only
// behind the comma and takes the comma along when nothing is left there: "2,00" becomes "2", while
// "1.000" keeps its zeros.
TEST(NumberText, GermanFormatWithThousandsSeparators) {
    struct Case {
        double value;
        int decimals;
        bool cutZeros;
        const char* expected;
    };
    const Case cases[] = {
        {1234.5, 2, false, "1.234,50"},
        {1234567.891, 2, false, "1.234.567,89"},
        {-1234.5, 2, false, "-1.234,50"},
        {0.0, 2, false, "0,00"},
        {-0.001, 2, false, "0,00"},  // no "-0,00"
        {999.999, 2, false, "1.000,00"},
        {123456789012.0, 0, false, "123.456.789.000"},  // ten significant digits
        {1.5, 2, true, "1,5"},
        {2.0, 2, true, "2"},
        {1000.0, 0, true, "1.000"},  // without a comma no zero is cut
        {10.0, 3, true, "10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.decimals, false, c.cutZeros), c.expected) << c.value;
    // The third argument suppresses the number altogether. FormatAmount adds a blank behind the
    // number, but none when it is suppressed.
    EXPECT_EQ(FormatNumber(5.0, 2, true), "");
    EXPECT_EQ(FormatAmount(2.5, 2), "2,50 ");
    EXPECT_EQ(FormatAmount(2.5, 2, true), "");
}

// The integer counts units of the last decimal place: 1234 with 2 decimals is 12,34. The sign
// needs separate care, because -5 / 100 is 0 in integers and would lose the minus of "-0,05".
TEST(NumberText, ScaledIntegers) {
    struct Case {
        qint64 value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {1234, 2, "12,34"},   {5, 2, "0,05"}, {0, 2, "0,00"},    {-5, 2, "-0,05"},
        {-1234, 2, "-12,34"}, {7, 0, "7"},    {120, 3, "0,120"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaledIntToText(c.value, c.decimals), c.text) << c.value;
    EXPECT_EQ(ScaledIntToText(1234, 2, true), "");

    struct Parse {
        const char* text;
        int decimals;
        qint64 expected;
    };
    // An empty or blank text gives -1 and an unreadable one -2; a thousands dot counts as
    // unreadable. Halves go to the even neighbour, so "0,125" gives 12. The scale stops at five
    // decimals: "1,234567" with 7 asked for is 123456.7 and gives 123457.
    const Parse parses[] = {
        {"0,125", 2, 12}, {"0,375", 2, 38}, {"12,34", 2, 1234},      {" 1,5 ", 0, 2},
        {"2,5", 0, 2},    {"-3", 1, -30},   {"1,234567", 7, 123457}, {"1,23456", 4, 12346},
        {"", 2, -1},      {"  ", 2, -1},    {"abc", 2, -2},          {"1.234,5", 2, -2},
        {"1,2,3", 2, -2},
    };
    for (const Parse& p : parses)
        EXPECT_EQ(TextToScaledInt(p.text, p.decimals), p.expected) << p.text;
    // Beyond the range of a count a text is no amount.
    EXPECT_EQ(TextToScaledInt("1e16", 2), 1000000000000000000);
    // With four decimals 1e17 becomes 1e21, far beyond the roughly 9.2e18 a qint64 can hold, and
    // 1e308 even leaves the range of a double.
    for (const char* huge : {"1e17", "-1e17", "1e308"})
        EXPECT_EQ(TextToScaledInt(huge, 4), -2) << huge;
}

TEST(NumberText, DottedIntegers) {
    EXPECT_EQ(IntToDottedText(-123456), "-123.456");
    EXPECT_EQ(IntToDottedText(1234567), "1.234.567");
    EXPECT_EQ(IntToDottedText(999), "999");
    EXPECT_EQ(IntToDottedText(1000), "1.000");
    EXPECT_EQ(IntToDottedText(-100), "-100");
    EXPECT_EQ(IntToDottedText(0), "0");
    // The smallest qint64 has no positive counterpart, so the digits cannot be had by simply
    // negating the value.
    EXPECT_EQ(IntToDottedText(std::numeric_limits<qint64>::min()), "-9.223.372.036.854.775.808");
    bool ok = false;
    EXPECT_DOUBLE_EQ(DottedTextToFloat("1.234,5", &ok), 1234.5);
    EXPECT_TRUE(ok);
    // A failed conversion returns 0.0, which only the flag tells apart from a real zero.
    EXPECT_DOUBLE_EQ(DottedTextToFloat("abc", &ok), 0.0);
    EXPECT_FALSE(ok);
    // An inch is 25.4 mm, so at 300 dots per inch that length is 300 dots. 10 mm at 96 gives 37.8,
    // rounded to 38. A resolution of 0 gives 0 instead of a division by zero.
    EXPECT_EQ(MmToDots(25.4, 300), 300);
    EXPECT_EQ(MmToDots(10, 96), 38);
    EXPECT_DOUBLE_EQ(DotsToMm(300, 300), 25.4);
    EXPECT_DOUBLE_EQ(DotsToMm(5, 0), 0.0);
}

// Past days carry "Ü", with the count left out at -100. Up to 34 the text shows days, from 35
// whole weeks with the rest cut off (179 / 7 gives 25), and at 180 just ">".
TEST(FormatTageAbstand, ShortAndLongTexts) {
    struct Case {
        int days;
        const char* longText;
        const char* shortText;
    };
    const Case cases[] = {
        {-100, "Ü", "Ü"},     {-99, "Ü -99", "Ü-99"},  {-5, "Ü -5", "Ü-5"},
        {0, "0 Tage", "0T"},  {1, "1 Tag", "1T"},      {34, "34 Tage", "34T"},
        {35, "5 Wo.", "5Wo"}, {179, "25 Wo.", "25Wo"}, {180, ">", ">"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatTageAbstand(c.days, false), c.longText) << c.days;
        EXPECT_EQ(FormatTageAbstand(c.days, true), c.shortText) << c.days;
    }
}

TEST(CsvMasking, ModesSetTheirOwnTextsOnly) {
    vx::test::ScriptedDialogs dialogs;
    // The three separators come first, then the three quote characters in the same order, one of
    // each per mode.
    CsvSettings s{";", "\t", "|", "\"", "'", " "};
    CsvMasking m;
    m.CSVMaskieren(1, s);
    EXPECT_EQ(m.CsvMaske, "\"");
    // The separator text closes one field's quote and opens the next, so a row needs CsvMaske only
    // at its two ends.
    EXPECT_EQ(m.CsvTrenner, "\";\"");
    m.CSVMaskieren(2, s);
    EXPECT_EQ(m.FibuMaske, "'");
    EXPECT_EQ(m.FibuTrenner, "'\t'");
    EXPECT_EQ(m.CsvTrenner, "\";\"");  // the accounting mode leaves the general texts
    m.CSVMaskieren(3, s);
    EXPECT_EQ(m.CsvMaske, "");  // a blank quote character: no quoting, not " | "
    EXPECT_EQ(m.CsvTrenner, "|");
    EXPECT_EQ(m.CsvModus, 3);

    // The same mode again changes nothing, even with other settings; after reset it does.
    s.TrennerVersand = ",";
    m.CSVMaskieren(3, s);
    EXPECT_EQ(m.CsvTrenner, "|");
    m.reset();
    m.CSVMaskieren(3, s);
    EXPECT_EQ(m.CsvTrenner, ",");

    // An unknown mode is reported and still remembered in CsvModus, while the texts of the last
    // valid mode stay.
    dialogs.expect(vx::ui::MessageKind::Error, "Ungültiger Wert für CSV-Maskierung!");
    m.CSVMaskieren(7, s);
    EXPECT_EQ(m.CsvModus, 7);
    EXPECT_EQ(m.CsvTrenner, ",");
}

// Each digit picks the letter at its place in the code word and 0 picks the tenth, so "10" becomes
// "AJ". Decimals are cut without rounding, which leaves nothing of "0,99"; dots are skipped and a
// minus becomes "_".
TEST(ExportCoding, CodedPricesAndRemovedCharacters) {
    const QString word = "ABCDEFGHIJ";
    const std::pair<const char*, const char*> cases[] = {
        {"-12,50", "_AB"}, {"0", ""},      {"0,99", ""}, {"10", "AJ"},
        {"1.230", "ABCJ"}, {"987", "IHG"}, {"", ""},
    };
    for (const auto& [number, code] : cases)
        EXPECT_EQ(ZiffernCodieren(number, word), code) << number;
    EXPECT_EQ(ZiffernCodieren("12", "XY"), "XY");  // a short code word is filled with blanks
    EXPECT_EQ(ZeichenEntfernen("\"Müller\" GmbH", "\"x"), "Müller GmbH");
    EXPECT_EQ(ZeichenEntfernen("abc", ""), "abc");
}

}  // namespace
