/*
 * Checks encodeBarcode by its results alone, without drawing anything. Tables of cases feed one
 * parameterised test each for the encoded data, the Code 128 symbols, the parity letters, the
 * element strings and the error messages. Single tests cover what does not fit a table, such as
 * the ratio or a text without a pattern. A text can fail in two ways, by BarcodeError or by an
 * empty result, and the tests keep these apart.
 */
#include "printforms/barcode/BarcodeEncoder.h"
#include "printforms/barcode/BarcodeError.h"

#include <gtest/gtest.h>

namespace vx::printforms::barcode {
namespace {

struct DataCase {
    int type;
    const char* text;
    bool check;
    const char* data;  // what is encoded, check characters included
};

class EncodedData : public ::testing::TestWithParam<DataCase> {};

TEST_P(EncodedData, HoldsTheCheckCharacters) {
    const DataCase& c = GetParam();
    const std::optional<EncodedBarcode> b =
        encodeBarcode(QString::fromUtf8(c.text), c.type, c.check);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->data, QString::fromUtf8(c.data));
}

// With a check digit wanted, short EAN texts are filled with zeros on the left: 123 becomes
// 000000000123, whose sum 9 + 2 + 3 = 14 gives 6. EAN-8 keeps the last seven digits, so 129638507
// encodes like 9638507. Type 11 drops the lowercase letter of "a1", while types 12 and 13 write
// "a" as the pair "+A". Types 14 and 27 add their check characters even when check is false, and
// type 22 puts a 0 before an odd number of digits because it encodes digits in pairs.
INSTANTIATE_TEST_SUITE_P(
    Symbologies, EncodedData,
    ::testing::Values(
        DataCase{2, "400638133393", true, "4006381333931"},
        DataCase{0, "123", true, "0000000001236"},
        DataCase{2, "4006381333931", false, "4006381333931"},
        DataCase{1, "9638507", true, "96385074"}, DataCase{1, "129638507", true, "96385074"},
        DataCase{17, "03600029145", true, "036000291452"},
        // The parity digit follows the number expanded to UPC-A, 04210000526.
        DataCase{18, "425261", true, "4252614"}, DataCase{18, "123456", true, "1234565"},
        DataCase{9, "0010614141123456789", true, "00106141411234567897"},
        DataCase{11, "CODE39", true, "CODE39W"}, DataCase{11, "CODE39", false, "CODE39"},
        DataCase{11, "a1", false, "1"}, DataCase{12, "a", false, "+A"},
        DataCase{13, "a", false, "+A"}, DataCase{14, "CODE 93", false, "CODE 93E0"},
        DataCase{14, "12345678", false, "12345678Q+"}, DataCase{27, "1234567", false, "12345674"},
        DataCase{22, "123", false, "0123"}, DataCase{26, "555551237", true, "555551237"}));

struct SymbolCase {
    int type;
    const char* text;
    std::vector<int> symbols;  // start to check symbol
};

class Code128Symbols : public ::testing::TestWithParam<SymbolCase> {};

TEST_P(Code128Symbols, ChooseTheSetAndCheckSymbol) {
    const SymbolCase& c = GetParam();
    const std::optional<EncodedBarcode> b = encodeBarcode(QString::fromUtf8(c.text), c.type, false);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->symbols, c.symbols);
}

// The last number is the check symbol: for 12345 in type 5, read as 01 23 45, 105 + 1 + 46 + 135 =
// 287 leaves 81. Type 6 picks the set by the text: C for an even number of digits, A for capitals,
// B for lowercase. In the type 28 case 102 is FNC1, sent after the start and again for "§"; 99
// switches to set C for 12 and 34, and 100 switches back to B for the single 5.
INSTANTIATE_TEST_SUITE_P(
    Sets, Code128Symbols,
    ::testing::Values(
        SymbolCase{3, "ABCDEF", {103, 33, 34, 35, 36, 37, 38, 42}},
        SymbolCase{4, "abcdef", {104, 65, 66, 67, 68, 69, 70, 97}},
        SymbolCase{5, "345678", {105, 34, 56, 78, 73}},
        SymbolCase{5, "12345", {105, 1, 23, 45, 81}}, SymbolCase{6, "1234", {105, 12, 34, 82}},
        // An odd number of digits stays in set B, so no "0" is read in front.
        SymbolCase{6, "12345", {104, 17, 18, 19, 20, 21, 90}},
        SymbolCase{6, "ABC", {103, 33, 34, 35, 0}}, SymbolCase{6, "abc", {104, 65, 66, 67, 90}},
        SymbolCase{99, "A", {103, 33, 33}}, SymbolCase{3, "a\x01", {103, 0, 65, 27}},
        SymbolCase{28, "AB1234§5", {104, 102, 33, 34, 99, 12, 34, 102, 100, 21, 59}}));

// The check digit is computed over the whole text, so letters fail in digitValues, whose message
// quotes the complete text and not just the bad character.
TEST(Code128, Gs1CheckOverLettersFailsAsAConversion) {
    try {
        encodeBarcode(QStringLiteral("AB12"), 8, true);
        FAIL() << "no error";
    } catch (const BarcodeError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("\"AB12\" ist kein gültiger Integerwert"));
    }
}

TEST(Code128, Gs1CheckDigitFollowsFnc1AndData) {
    const std::optional<EncodedBarcode> b =
        encodeBarcode(QStringLiteral("0010614141123456789"), 9, true);
    ASSERT_TRUE(b);
    // Stops here on a short result, as the indexes below would otherwise read past the end.
    ASSERT_GE(b->symbols.size(), 3u);
    EXPECT_EQ(b->symbols[0], 105);
    EXPECT_EQ(b->symbols[1], 102);
    EXPECT_EQ(b->symbols[2], 0);
    // The check digit 7 joins the last 9 as the pair 97. It must be in place before the check
    // symbol is computed, since it enters that sum: 3639 mod 103 is 34.
    EXPECT_EQ(b->symbols.back(), 34);
}

struct ParityCase {
    int type;
    const char* text;
    const char* parity;
};

class Parity : public ::testing::TestWithParam<ParityCase> {};

TEST_P(Parity, FollowsTheCheckValue) {
    const ParityCase& c = GetParam();
    const std::optional<EncodedBarcode> b = encodeBarcode(QString::fromUtf8(c.text), c.type, true);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->parity, QString::fromUtf8(c.parity));
}

// The add-on of five digits uses its check value: 52495 sums to 141, so row 1. The add-on of two
// takes the number modulo 4, so 12 to 15 run through all four patterns. For type 18 the expanded
// number sums to 46 and gives check digit 4; in type 19 a leading 1 adds 3, so the check digit is
// 1, and the letters of its row are exchanged. Type 2 goes by the first digit, here 4, and not by
// the check digit.
INSTANTIATE_TEST_SUITE_P(Tables, Parity,
                         ::testing::Values(ParityCase{21, "52495", "BABAA"},
                                           ParityCase{20, "12", "AA"}, ParityCase{20, "13", "AB"},
                                           ParityCase{20, "14", "BA"}, ParityCase{20, "15", "BB"},
                                           ParityCase{18, "425261", "BABBAA"},
                                           ParityCase{19, "425261", "AABABB"},
                                           ParityCase{2, "400638133393", "ABAABB"}));

struct ElementCase {
    int type;
    const char* text;
    const char* prefix;  // the first elements
    int count;           // elements in all
};

class Elements : public ::testing::TestWithParam<ElementCase> {};

TEST_P(Elements, StartWithTheStartPattern) {
    const ElementCase& c = GetParam();
    const std::optional<EncodedBarcode> b = encodeBarcode(QString::fromUtf8(c.text), c.type, false);
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->elements.startsWith(QString::fromUtf8(c.prefix))) << b->elements.toStdString();
    EXPECT_EQ(b->elements.size(), c.count) << b->elements.toStdString();
}

// The counts are written as their parts. EAN-13 has 3 + 24 + 5 + 24 + 3 = 59 elements, and the
// add-on of five has 3 for the start, 5 × 4 for the digits and 4 × 2 between them, 31 in all. A "-
// 1" stands for the gap that the last character does not have. Type 14 counts five characters for
// "A": start, the letter, two check characters and stop, plus a closing bar.
INSTANTIATE_TEST_SUITE_P(
    Patterns, Elements,
    ::testing::Values(
        // Guard, then "0" of set A: space 3, bar 2, space 1, bar 1.
        ElementCase{2, "4006381333931", "5052605", 59}, ElementCase{1, "96385074", "5052506", 43},
        ElementCase{18, "4252614", "5051705", 33}, ElementCase{21, "52495", "506", 31},
        ElementCase{3, "A", "605351", 6 * 3 + 7}, ElementCase{11, "A", "5150606050", 10 * 3 - 1},
        ElementCase{14, "A", "505080", 6 * 5 + 1}, ElementCase{22, "12", "50506051", 4 + 10 + 3},
        ElementCase{23, "1", "606050", 6 + 10 + 6}, ElementCase{24, "1", "705050", 6 + 6 + 5},
        ElementCase{25, "1", "5061515", 8 * 3 - 1}, ElementCase{26, "1", "51A1A1A151", 2 + 10 + 1},
        ElementCase{27, "1", "60515151", 2 + 16 + 3}));

// The ratio reaches classWidths as the wide-to-narrow factor: at module 4 a wide element has 9
// dots with 2.25 and 8 with 2.0.
TEST(Elements, TwoOfFiveMatrixIsWiderThanTheOthers) {
    EXPECT_DOUBLE_EQ(encodeBarcode(QStringLiteral("12"), 24, false)->ratio, 2.25);
    EXPECT_DOUBLE_EQ(encodeBarcode(QStringLiteral("12"), 22, false)->ratio, 2.0);
}

struct ErrorCase {
    int type;
    const char* text;
    bool check;
    const char* message;
};

class Refusals : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(Refusals, NameTheFault) {
    const ErrorCase& c = GetParam();
    try {
        encodeBarcode(QString::fromUtf8(c.text), c.type, c.check);
        FAIL() << "no error";
    } catch (const BarcodeError& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
    }
}

// The nine digits refused here for EAN-8 are accepted in the EncodedData cases, where check is
// true. "Ab" shows that type 14 does not raise lowercase letters to capitals, and that the message
// names the whole text.
INSTANTIATE_TEST_SUITE_P(
    Texts, Refusals,
    ::testing::Values(ErrorCase{2, "12a", true, "Barcode: Dieser Typ ist nummerisch"},
                      ErrorCase{1, "129638507", false, "Invalid Text len (EAN8)"},
                      ErrorCase{2, "12345678901234", false, "Invalid Text len (EAN13)"},
                      ErrorCase{14, "ä", false, "Barcode: Code93 bad Data <ä>"},
                      ErrorCase{14, "Ab", false, "Barcode: Code93 bad Data <Ab>"}));

// The blanks have to go before the test for digits, which would otherwise refuse the text, and
// before the filling with zeros.
TEST(Refusals, NumericTextsLoseTheirBlanks) {
    EXPECT_EQ(encodeBarcode(QStringLiteral(" 123 "), 0, true)->data,
              QStringLiteral("0000000001236"));
}

// An unknown character gives an empty result here instead of a BarcodeError, so callers have to
// test the optional too. The second text shows that "-" and "$" do have patterns.
TEST(Refusals, CodabarWithoutAPatternIsRefused) {
    EXPECT_FALSE(encodeBarcode(QStringLiteral("12X"), 25, false));
    EXPECT_TRUE(encodeBarcode(QStringLiteral("12-$"), 25, false));
}

TEST(Code93, KWeightsRestartAfterFifteen) {
    // Twenty characters: C and K by their own weights, K restarting after 15.
    const std::optional<EncodedBarcode> b =
        encodeBarcode(QStringLiteral("ABCDEFGHIJKLMNOPQRST"), 14, false);
    ASSERT_TRUE(b);
    int c = 0, k = 0;
    for (int i = 0; i < 20; ++i)
        c += (10 + i) * (20 - i);
    c %= 47;
    k = c;  // weight 1
    for (int i = 0; i < 20; ++i) {
        // C itself takes weight 1, so T has 2 and G has 15; F starts again at 1 and A ends at 6.
        const int weight = (20 - i) % 15 + 1;
        k += (10 + i) * weight;
    }
    k %= 47;
    const QStringList names = QStringLiteral(
                                  "0 1 2 3 4 5 6 7 8 9 A B C D E F G H I J K L M N O P Q R S "
                                  "T U V W X Y Z - . _ $ / + % ($) (%) (/) (+)")
                                  .split(u' ');
    // Value 38 is the blank, which cannot stand in a list split at blanks, so "_" only holds its
    // place. The names in brackets are needed too: C is 46 here and appears in the data as "(+)".
    const auto name = [&](int v) { return v == 38 ? QStringLiteral(" ") : names.at(v); };
    EXPECT_EQ(b->data, QStringLiteral("ABCDEFGHIJKLMNOPQRST") + name(c) + name(k));
}

}  // namespace
}  // namespace vx::printforms::barcode
