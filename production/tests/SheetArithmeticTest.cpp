/*
 * Pins down the numeric rules of the sheet calculations: net sheets, markup, sheet class, ink
 * coverage and performance values. Most tests walk a table of inputs and expected results, with a
 * trace naming the failing row. Functions that can report a problem to the user take a
 * `ScriptedDialogs`, on which the test registers the expected messages before making the call. Two
 * failure styles are kept apart: a scripted error message with a result of 0, and a thrown
 * `CalcFailure`.
 */
#include "production/precalc/SheetArithmetic.h"

#include "platform/ui/DialogService.h"
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace vx::production {
namespace {

using ui::MessageKind;

// Each row holds the highest sheet count it covers, then the percentages for classes 1 to 3.
// Counts ascend, which the first-match lookup relies on.
std::vector<SurchargeRow> surchargeRows() {
    return {{100, 20, 30, 40}, {250, 15, 25, 35}, {500, 10, 20, 30}};
}

// The run length becomes a whole number before the division, with halves going to the even
// neighbour: 2.5 gives 2, 3.5 gives 4. The quotient then rounds up, so 1001 / 4 = 250.25 needs 251
// sheets. A zero or missing divisor counts as 1; a missing run length gives 0.
TEST(SheetArithmeticTest, NetSheetsRoundUpAndTakeRunLengthsToEvenWholes) {
    struct Case {
        OptD auflage;
        OptI nutzen;
        int sheets;
    } cases[] = {
        {1000, 4, 250}, {1001, 4, 251}, {500, 0, 500},        {500, std::nullopt, 500},
        {2.5, 1, 2},    {3.5, 1, 4},    {std::nullopt, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.auflage.value_or(-1));
        EXPECT_EQ(NetSheets(c.auflage, c.nutzen), c.sheets);
    }
}

// 10 % of 101 is 10.1, so 11 sheets are added. The exact 100 to 110 case matters too: in doubles
// 100 * 1.1 lands just above 110, and rounding that up would give 111. Zero and negative
// percentages leave the count unchanged.
TEST(SheetArithmeticTest, AddMarkupCountsEveryStartedSheet) {
    struct Case {
        int sheets, percent, result;
    } cases[] = {{100, 10, 110}, {101, 10, 112}, {250, 10, 275},
                 {56, 20, 68},   {77, 0, 77},    {77, -5, 77}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheets * 1000 + c.percent);
        EXPECT_EQ(AddMarkup(c.sheets, c.percent), c.result);
    }
    // A count the sheets cannot hold is refused rather than wrapped.
    EXPECT_THROW(AddMarkup(2'000'000'000, 10), CalcFailure);
}

TEST(SheetArithmeticTest, MarkupPercentTakesTheFirstCoveringRowOfTheClass) {
    test::ScriptedDialogs dialogs;
    const auto rows = surchargeRows();
    EXPECT_EQ(MarkupPercent(100, 1, rows, dialogs), 20);  // up to and including the row's count
    EXPECT_EQ(MarkupPercent(101, 1, rows, dialogs), 15);
    EXPECT_EQ(MarkupPercent(300, 2, rows, dialogs), 20);
    EXPECT_EQ(MarkupPercent(1, 3, rows, dialogs), 40);
    EXPECT_EQ(MarkupPercent(300, 0, rows, dialogs), 0);
    EXPECT_EQ(MarkupPercent(300, 4, rows, dialogs), 0);

    // 600 lies beyond the last row (500), and the second call has no rows at all. Both report the
    // count and yield 0, unlike classes 0 and 4 above, for which no message is scripted.
    dialogs.expect(MessageKind::Error, "Kein Aufschlag-Wert für 600 Druckbogen gefunden!")
        .expect(MessageKind::Error, "Kein Aufschlag-Wert für 5 Druckbogen gefunden!");
    EXPECT_EQ(MarkupPercent(600, 1, rows, dialogs), 0);
    EXPECT_EQ(MarkupPercent(5, 1, {}, dialogs), 0);
}

// Classes are numbered from 1 and both limits are inclusive. One millimetre-sized step matters:
// 351 x 500 already moves to class 2. A sheet too large for all four entries gets 5, one past the
// last.
TEST(SheetArithmeticTest, SheetClassIsTheFirstFittingBothSides) {
    const SheetClasses classes{{{350, 500}, {500, 707}, {720, 1020}, {1000, 1400}}};
    EXPECT_EQ(SheetClassOf(700, 1000, classes), 3);
    EXPECT_EQ(SheetClassOf(350, 500, classes), 1);
    EXPECT_EQ(SheetClassOf(351, 500, classes), 2);
    EXPECT_EQ(SheetClassOf(400, 1500, classes), 5);
}

// A single value stands for all colours; otherwise the number of values must match, as in (30 + 50
// + 20 + 40) / 4 = 35. Empty text is a silent 0, but a trailing comma leaves an empty entry, which
// is invalid.
TEST(SheetArithmeticTest, InkCoverageAveragesOneValuePerColour) {
    struct Case {
        const char* text;
        int colours;
        double percent;
        const char* message;
    } cases[] = {
        {"", 3, 0, nullptr},
        {"40", 4, 40, nullptr},
        {"30,50,40", 3, 40, nullptr},
        {"30,50,20,40", 4, 35, nullptr},
        {"30,50,20", 4, 0, "Unzureichende Anzahl von Deckungen für Farbverbrauch (erwartet 4)!"},
        {"4x", 1, 0, "Ungültige Deckung!"},
        {"30,50,", 3, 0, "Ungültige Deckung!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        test::ScriptedDialogs dialogs;
        if (c.message) {
            dialogs.expect(MessageKind::Error, QString::fromUtf8(c.message));
        }
        EXPECT_DOUBLE_EQ(InkCoverage(QString::fromUtf8(c.text), c.colours, dialogs), c.percent);
    }
}

// The ids 3 and 7 reappear as "3-7" in the message expected when no units are defined. Units not
// listed by a caller stay empty optionals, which is different from a breakpoint of 0.
WorkProcessRow sheetArithmeticProcess(int kind, std::array<OptI, 5> units) {
    WorkProcessRow w;
    w.kostenstelleID = 3;
    w.id = 7;
    w.zuordnung = kind;
    w.einheit = units;
    return w;
}

// Interpolation at 300 gives 30 + 200 / 400 * 60 = 60. In the graduated kinds a breakpoint is the
// first unit of its tier: for 600, units 100 to 499 cost 400 * 1 and units 500 to 600 cost 101 *
// 0.5, together 450.5. The same counting gives 50 - 100 + 1 = -49 below the first tier. The last
// row shows a tiny quantity yielding 0, where extending the line would give about 15.
TEST(SheetArithmeticTest, PerformanceValueByKind) {
    struct Case {
        int kind;
        std::array<OptI, 5> units;
        std::array<OptD, 5> values;
        double q;
        double r;
    } cases[] = {
        // Interpolated minutes, extended below the first and proportional beyond the last.
        {1, {100, 500, 1000}, {30, 90, 150}, 100, 30},
        {1, {100, 500, 1000}, {30, 90, 150}, 300, 60},
        {1, {100, 500, 1000}, {30, 90, 150}, 1000, 150},
        {1, {100, 500, 1000}, {30, 90, 150}, 2000, 300},
        {1, {100, 500, 1000}, {30, 90, 150}, 50, 22.5},
        {0, {100, 500, 1000}, {30, 90, 150}, 500, 90},
        {3, {100}, {40}, 250, 100},  // a single breakpoint is proportional
        // Graduated: each tier's units at its own rate; below the first tier negative.
        {2, {100, 500, 1000}, {1, 0.5, 0.25}, 600, 450.5},
        {2, {100, 500, 1000}, {1, 0.5, 0.25}, 50, -49},
        {5, {1, 1000, 5000}, {0.02, 0.015, 0.01}, 5409, 84.08},
        // The reached tier's rate for every unit.
        {4, {100, 500}, {2.0, 1.5}, 499, 998},
        {4, {100, 500}, {2.0, 1.5}, 500, 750},
        {4, {100, 500}, {2.0, std::nullopt}, 500, 0},  // an empty value counts as 0
        {1, {100, 500, 1000}, {30, 90, 150}, 0.0009, 0},
    };
    test::ScriptedDialogs dialogs;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " q " << c.q);
        PerformanceRow row;
        row.wert = c.values;
        // Compared with a tolerance because rates such as 0.015 have no exact binary form.
        EXPECT_NEAR(PerformanceValue(c.q, sheetArithmeticProcess(c.kind, c.units), row, dialogs),
                    c.r, 1e-9);
    }
}

TEST(SheetArithmeticTest, PerformanceValueWithoutBreakpointsSaysSoAndGivesZero) {
    test::ScriptedDialogs dialogs;
    dialogs.expect(MessageKind::Error, "Arbeitsvorgang 3-7: Keine Einheiten definiert!");
    PerformanceRow row;
    row.wert = {30, 90};
    EXPECT_EQ(PerformanceValue(300, sheetArithmeticProcess(1, {}), row, dialogs), 0);
}

// A lone breakpoint is scaled proportionally, so 0 would be the divisor in 30 * 300 / 0. It is a
// defined unit, hence an exception instead of the message for missing units.
TEST(SheetArithmeticTest, PerformanceValueRefusesAZeroBreakpointAsDivisor) {
    test::ScriptedDialogs dialogs;
    PerformanceRow row;
    row.wert = {30};
    EXPECT_THROW(PerformanceValue(300, sheetArithmeticProcess(1, {0}), row, dialogs), CalcFailure);
}

}  // namespace
}  // namespace vx::production
