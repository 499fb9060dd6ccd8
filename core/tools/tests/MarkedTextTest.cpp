/*
 * Checks the functions that cut texts by their lines: joining them into one, filtering blocks
 * opened by "^" marker lines, and picking a single block or line. A marker such as "^A" opens a
 * block and a bare "^" returns to the general text. The filter also depends on a switch in the
 * global ToolsGlobals, which the fixture resets after each test.
 */
#include "core/tools/MarkedText.h"
#include "core/tools/ToolsGlobals.h"
#include "core/tools/tests/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vx::core;

namespace {

// Each kind of line break becomes one blank, and an empty line ends the text, so
// "Kopf\r\n\r\nRest" gives "Kopf". The limit counts the characters of the joined text: "abc" and
// "xyz" cut at 5 give "abc x". A limit of 0 means no cut.
TEST(TextToOneLine, JoinsLinesAndCuts) {
    struct Case {
        const char* text;
        int maxLen;
        bool firstLine;
        const char* expected;
    };
    const Case cases[] = {
        {"Zeile1\r\nZeile2", 100, false, "Zeile1 Zeile2"},
        {"Zeile1 \r\nZeile2", 100, false, "Zeile1 Zeile2"},
        {"Zeile1\nZeile2\rZeile3", 100, false, "Zeile1 Zeile2 Zeile3"},
        {"Kopf\r\n\r\nRest", 100, false, "Kopf"},
        {"Kopf\r\nRest", 100, true, "Kopf"},
        {"A\r\n-\r\nB\r\n-\r\nC", 100, false, "A  -  B C"},
        {"abcdef\r\nxyz", 4, false, "abcd"},
        {"abc\r\nxyz", 5, false, "abc x"},
        {"Erste Zeile\r\nzweite", 0, true, "Erste Zeile"},
        {"A\r\nB", 0, false, "A B"},
        {"", 10, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextToOneLine(c.text, c.maxLen, c.firstLine), c.expected) << c.text;
}

class MarkedTextTest : public ::testing::Test {
protected:
    void TearDown() override { toolsGlobals() = ToolsGlobals{}; }
};

// "^R" also ends block A, with no bare "^" between them; only "Allgemein" and "Schluss" lie
// outside the blocks.
const char* const kText = "Allgemein\r\n^A\r\nNur Angebot\r\n^R\r\nNur Rechnung\r\n^\r\nSchluss";

// Dropping removes a block with its marker, stripping removes the marker alone. When R is dropped,
// the closing "^" stays because block A still needs it. A minus turns the letters into exclusions:
// "^-RL" disappears for R but keeps its text for A. Kept lines are joined with "\r\n" even if the
// input had "\n".
TEST_F(MarkedTextTest, FilterDropsAndStripsBlocks) {
    struct Case {
        const char* text;
        const char* drop;
        const char* strip;
        bool all;
        bool plus;
        const char* expected;
    };
    const Case cases[] = {
        {kText, "", "", false, false, kText},  // nothing asked: unchanged
        {"kein Marker", "R", "", false, false, "kein Marker"},
        {kText, "R", "", false, false, "Allgemein\r\n^A\r\nNur Angebot\r\n^\r\nSchluss"},
        {kText, "R", "A", false, false, "Allgemein\r\nNur Angebot\r\nSchluss"},
        {kText, "", "", true, false, "Allgemein\r\nNur Angebot\r\nNur Rechnung\r\nSchluss"},
        {"^X\r\nGeheim\r\n^\r\nOffen", "", "", false, true, "Offen"},
        {"^X\r\nGeheim\r\n^\r\nOffen", "", "X", false, true, "Geheim\r\nOffen"},
        {"^-RL Nicht für R und L\r\nFolgezeile\r\n^\r\nEnde", "x", "R", false, false, "Ende"},
        {"^-RL Nicht für R und L\r\nFolgezeile\r\n^\r\nEnde", "x", "A", false, false,
         "Nicht für R und L\r\nFolgezeile\r\nEnde"},
        {"Oben\r\n^+\r\nUnten", "x", "", false, false, "Oben\r\n\r\nUnten"},
        {"^A+\r\nText", "x", "A", false, false, "\r\nText"},
        {"Eins\nZwei\n^R\nDrei", "R", "", false, false, "Eins\r\nZwei"},
    };
    for (const Case& c : cases) {
        // Set for every row, so a row with the switch on does not affect the rows after it.
        toolsGlobals().ArtikelTextPlus = c.plus;
        EXPECT_EQ(FilterMarkedTextLines(c.text, c.drop, c.strip, c.all), c.expected)
            << c.text << " drop " << c.drop << " strip " << c.strip;
    }
}

// '0' picks the text outside the blocks, a letter the inside of its block, and a digit from 1 the
// line of that number, markers counted: '2' gives "^A". Text behind the marker letter belongs to
// the block with its blank, hence " Kopf".
TEST_F(MarkedTextTest, PickVariant) {
    const char* text = "Allgemein\r\n^A\r\nNur Angebot\r\n^R Kopf\r\nNur Rechnung\r\n^\r\nSchluss";
    const std::pair<char, const char*> cases[] = {
        {'0', "Allgemein\r\nSchluss"},
        {'A', "Nur Angebot"},
        {'R', " Kopf\r\nNur Rechnung"},
        {'L', ""},
        {'1', "Allgemein"},
        {'2', "^A"},
        {'9', ""},
    };
    for (const auto& [variant, expected] : cases)
        EXPECT_EQ(PickTextVariant(text, QChar(variant)), expected) << variant;
    EXPECT_EQ(PickTextVariant("a\r\nb", '0'), "a\r\nb");
    EXPECT_EQ(PickTextVariant("a\r\nb", 'A'), "");
    EXPECT_EQ(PickTextVariant("a\r\nb", '2'), "b");
}

}  // namespace
