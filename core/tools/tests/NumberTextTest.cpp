#include "core/tools/DateTools.h"
#include "core/tools/ExportCoding.h"
#include "core/tools/NumberText.h"
#include "core/tools/tests/QtPrinters.h"
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <limits>

using namespace vx::core;

namespace {

TEST(RundeWert, HalvesGoToTheEvenNeighbourOnTheBinaryValue) {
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
        // 1.005 is 1.00499999… as a double: it rounds down, as the processor does.
        {2, 1.005, 1.0},
        // More than 5 decimals, or fewer than 0, leave the value as it is.
        {6, 1.23456789, 1.23456789},
        {-1, 1.5, 1.5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RundeWert(c.decimals, c.value), c.expected)
            << c.decimals << " " << c.value;
}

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
    EXPECT_EQ(FormatNumber(5.0, 2, true), "");
    EXPECT_EQ(FormatAmount(2.5, 2), "2,50 ");
    EXPECT_EQ(FormatAmount(2.5, 2, true), "");
}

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
    EXPECT_EQ(IntToDottedText(std::numeric_limits<qint64>::min()), "-9.223.372.036.854.775.808");
    bool ok = false;
    EXPECT_DOUBLE_EQ(DottedTextToFloat("1.234,5", &ok), 1234.5);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(DottedTextToFloat("abc", &ok), 0.0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(MmToDots(25.4, 300), 300);
    EXPECT_EQ(MmToDots(10, 96), 38);
    EXPECT_DOUBLE_EQ(DotsToMm(300, 300), 25.4);
    EXPECT_DOUBLE_EQ(DotsToMm(5, 0), 0.0);
}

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
    CsvSettings s{";", "\t", "|", "\"", "'", " "};
    CsvMasking m;
    m.CSVMaskieren(1, s);
    EXPECT_EQ(m.CsvMaske, "\"");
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

    dialogs.expect(vx::ui::MessageKind::Error, "Ungültiger Wert für CSV-Maskierung!");
    m.CSVMaskieren(7, s);
    EXPECT_EQ(m.CsvModus, 7);
    EXPECT_EQ(m.CsvTrenner, ",");
}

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
