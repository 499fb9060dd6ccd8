/*
 * Checks how FormCalculator evaluates the assignments to whole-number, decimal, date, text and
 * special variables. Each test puts a start value into the variables, runs an expression and
 * compares the stored result, with the fixture supplying the references and the expected dialogs.
 * Together they pin down three outcomes of bad input: a report after which the run goes on, a
 * report that stops it, and an exception that leaves the variable as it was.
 */
#include "core/tools/Clock.h"
#include "printforms/conditions/FormCalculator.h"
#include "printforms/conditions/tests/ConditionFixture.h"

#include <limits>
#include <stdexcept>

using namespace vx::test;
using vx::ui::DialogResult;
using vx::ui::MessageKind;
namespace db = vx::db;

namespace {

class AssignmentTest : public ConditionFixture {
protected:
    // Connects the calculator under test to the form state, so that code reached through the
    // state's ports uses the same variables.
    AssignmentTest() { state.ports.calculations = &calc; }

    // Dates are stored as days since 30 December 1899, which makes 1 March 2024 day 45352. The
    // tests use -1 for an empty date.
    double day(const QDate& d) const { return double(QDate(1899, 12, 30).daysTo(d)); }
    // A non-fatal report asks whether to abort; the answer No lets the run continue. Fatal reports
    // are expected without that question.
    void expectNonFatal(const QString& message) {
        dialogs.expect(MessageKind::Error, message + "\nAbbrechen ?", DialogResult::No);
    }

    FormCalculator calc;
    // Initialised from calc, so it has to stay declared after it.
    FormVariables& v = calc.variables();
};

}  // namespace

TEST_F(AssignmentTest, IntegerExpressionsBindProductsFirst) {
    references.integerVariable(QStringLiteral("I.2"), 2, 3);
    references.integerVariable(QStringLiteral("I.3"), 3, 4);
    references.field(QStringLiteral("30.ArtID,BG"), db::FieldType::Integer, 7, QStringLiteral("7"));
    references.values[QStringLiteral("30.ArtID,BG")].rest = QStringLiteral("BG");
    references.field(QStringLiteral("30.Datum"), db::FieldType::Date, QDate(2024, 3, 1),
                     QStringLiteral("01.03.2024"));
    references.field(QStringLiteral("10.Aktiv"), db::FieldType::Boolean, true, QStringLiteral("1"));
    struct Case {
        const char* expression;
        qint32 start;
        qint32 result;
    };
    // "<" gives the remainder and ">" the whole quotient, so "7<3" is 1 and "7>2" is 3. "/"
    // rounds, with halves going to the even number: 3.5 becomes 4 and 2.5 becomes 2. A leading
    // operator works on the variable's present value, as "+1" turns 41 into 42, yet an empty
    // expression gives 0. The case with 3000000000 shows that intermediate values may exceed 32
    // bits as long as the result fits.
    const Case cases[] = {
        {"2+3*4", 0, 14},
        {"7<3", 0, 1},
        {"-7<3", 0, -1},
        {"7>2", 0, 3},
        {"7/2", 0, 4},
        {"5/2", 0, 2},
        {"+1", 41, 42},
        {"*2", 21, 42},
        {"", 5, 0},
        {"10-2-3", 0, 5},
        {"2*3+4*5-6/3", 0, 24},
        {"VI.2*2+VI.3", 0, 10},
        {"V30.ArtID,BG", 0, 5},
        {"V30.Datum", 0, 45352},
        {"V10.Aktiv+1", 0, 2},
        {"3000000000-2000000000", 0, 1000000000},
        {"-2147483648", 0, std::numeric_limits<qint32>::min()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        v.integers[1] = c.start;
        calc.AssignInteger(state, 1, QString::fromUtf8(c.expression));
        EXPECT_EQ(v.integers[1], c.result);
    }
    EXPECT_TRUE(engine.Running);
    EXPECT_EQ(day(QDate(2024, 3, 1)), 45352);
}

TEST_F(AssignmentTest, AnUnreadableTermIsReportedAndCountsNothing) {
    v.integers[1] = 9;
    expectNonFatal("Fehler in Puffervariablenzuweisung (IPS)!\n\"5+\"");
    calc.AssignInteger(state, 1, QStringLiteral("5+"));
    EXPECT_EQ(v.integers[1], 0);
    expectNonFatal("Fehler in Puffervariablenzuweisung (IPS)!\n\"x*3\"");
    // The product is reported and dropped as a whole, so only the 2 remains.
    calc.AssignInteger(state, 1, QStringLiteral("2+x*3"));
    EXPECT_EQ(v.integers[1], 2);
    EXPECT_TRUE(engine.Running);

    state.form.typ = 21;  // an import run stays silent
    // No dialog is expected here, though "y" is as unreadable as the terms above.
    calc.AssignInteger(state, 1, QStringLiteral("4+y"));
    EXPECT_EQ(v.integers[1], 4);
}

TEST_F(AssignmentTest, ResultsOutsideTheRangeAndDivisionsByZeroFailWithoutAValue) {
    references.special(QStringLiteral("R.9"), QStringLiteral("inf"), -11);
    references.values[QStringLiteral("R.9")].number = std::numeric_limits<double>::infinity();
    // The cases cover a zero divisor for each dividing operator, results just beyond either 32-bit
    // limit, overflow of 64 bits and an infinite reference. 4611686018427387904*4 is 2 to the
    // power 64: wrapped to 64 bits it would be 0 and pass for a valid result, so the range check
    // on the result alone can't catch it.
    const char* const failing[] = {
        "/0",
        "5/0",
        "5<0",
        "5>0",
        "2147483647+1",
        "0-2147483648-1",
        "9223372036854775807+1",
        "4611686018427387904*4",
        "VR.9",
    };
    for (const char* expression : failing) {
        SCOPED_TRACE(expression);
        v.integers[2] = 17;
        EXPECT_THROW(calc.AssignInteger(state, 2, QString::fromUtf8(expression)), std::exception);
        // The start value of 17 shows that nothing is stored before the failure is known.
        EXPECT_EQ(v.integers[2], 17);
    }
    v.floats[2] = 1.5;
    EXPECT_THROW(calc.AssignFloat(state, 2, QStringLiteral("1/0")), std::exception);
    EXPECT_THROW(calc.AssignFloat(state, 2, QStringLiteral("1e300*1e300")), std::exception);
    EXPECT_EQ(v.floats[2], 1.5);
    EXPECT_TRUE(engine.Running);
}

TEST_F(AssignmentTest, FloatExpressionsUseTheProgramsNumberFormat) {
    struct Case {
        const char* expression;
        double result;
    };
    // The comma is the decimal sign. ">" still gives a whole number for decimal operands, so
    // "7,9>2" is 3, while "/" keeps the fraction.
    const Case cases[] = {
        {"1,5*2", 3}, {"7<2", 1}, {"7,9>2", 3}, {"10/4", 2.5}, {"+0,25", 1.25}, {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        v.floats[0] = 1;
        calc.AssignFloat(state, 0, QString::fromUtf8(c.expression));
        EXPECT_DOUBLE_EQ(v.floats[0], c.result);
    }
    // A dot for thousands is not accepted: the whole term is reported and counts 0.
    expectNonFatal("Fehler in Puffervariablenzuweisung (RPS)!\n\"1.234,5\"");
    calc.AssignFloat(state, 0, QStringLiteral("1.234,5"));
    EXPECT_EQ(v.floats[0], 0);
}

TEST_F(AssignmentTest, DateTermsApplyLeftToRight) {
    // Fixes today, written "@" in the expressions, so that the expected dates don't depend on the
    // day of the test run.
    const vx::core::FixedClock clock(QDate(2024, 3, 15));
    struct Case {
        const char* expression;
        QDate start;
        double result;
    };
    // "<" moves to the first day of the month and ">" to the last. In "@-20+>" the 20 days come
    // off first, giving 24 February, and then the month's end, 29 February; taking ">" first would
    // end in March. A bare number is no date and gives -1.
    const Case cases[] = {
        {"@+14", {}, day({2024, 3, 29})},
        {"<@", {}, day({2024, 3, 1})},
        {">", {2024, 2, 10}, day({2024, 2, 29})},
        {"5", {2024, 2, 10}, -1},
        {"01.04.2024-1", {}, day({2024, 3, 31})},
        {"@-20+>", {}, day({2024, 2, 29})},
        {"", {2024, 2, 10}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        v.dates[1] = c.start.isValid() ? day(c.start) : -1;
        calc.AssignDateExpression(state, 1, QString::fromUtf8(c.expression));
        EXPECT_EQ(v.dates[1], c.result);
    }
    dialogs.expect(MessageKind::Error,
                   "Ungültiger Operator für eine Datumsberechnung!\n\"2\"\nAbbrechen ?",
                   DialogResult::No);
    // The term behind the wrong operator is ignored, and the date reached so far stays.
    calc.AssignDateExpression(state, 1, QStringLiteral("@*2"));
    EXPECT_EQ(v.dates[1], day({2024, 3, 15}));
    expectNonFatal("Fehler in Puffervariablenzuweisung (D)!\n\"xy\"");
    calc.AssignDateExpression(state, 1, QStringLiteral("xy"));
    EXPECT_EQ(v.dates[1], 0);
    EXPECT_TRUE(engine.Running);
}

TEST_F(AssignmentTest, TextPiecesJoinLiteralsFieldsAndLineBreaks) {
    references.field(QStringLiteral("10.Name1"), db::FieldType::String, QStringLiteral("Müller"),
                     QStringLiteral("Müller"));
    references.field(QStringLiteral("10.Name1,#V"), db::FieldType::String,
                     QStringLiteral("Müller, Hans"), QStringLiteral("Müller, Hans"));
    references.values[QStringLiteral("10.Name1,#V")].rest = QStringLiteral("#V");
    // The reference supplies "abc" although the variable itself starts empty in the case below, so
    // the result shows that the term is read through the references.
    references.special(QStringLiteral("s.1"), QStringLiteral("abc"), -29, QStringLiteral("abc"));
    struct Case {
        const char* expression;
        const char* start;
        const char* result;
    };
    // An empty piece at the end and a quoted empty one both give a line break. "=Z, " accepts
    // mixed line endings, and "=#|" goes the opposite way.
    const Case cases[] = {
        {"'Herr '+V10.Name1", "", "Herr Müller"},
        {"Vs.1+''", "", "abc\r\n"},
        {"'a'+", "", "a\r\n"},
        {"'a'+''+'b'", "", "a\r\nb"},
        {"'1+1'+x", "", "1+1x"},
        {"V10.Name1,#V", "", "Hans"},
        {"=Z, ", "Zeile 1\r\nZeile 2\nZeile 3", "Zeile 1, Zeile 2, Zeile 3"},
        {"=#|", "a|b", "a\r\nb"},
        {"", "alt", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        v.strings[1] = QString::fromUtf8(c.start);
        calc.AssignString(state, 1, QString::fromUtf8(c.expression));
        EXPECT_EQ(v.strings[1], QString::fromUtf8(c.result));
    }
    EXPECT_TRUE(engine.Running);
    dialogs.expect(MessageKind::Error,
                   "Nicht beendetes Hochkommata in Textfeld-Zuweisung!\n\"'b\"");
    v.strings[1] = QStringLiteral("alt");
    // The quotes are checked before any piece is read, so even the valid "'a'" is not stored.
    calc.AssignString(state, 1, QStringLiteral("'a'+'b"));
    EXPECT_EQ(v.strings[1], "alt");
    EXPECT_FALSE(engine.Running);
}

TEST_F(AssignmentTest, SpecialValuesAndNumbersOutsideTheFamiliesTouchNothing) {
    // Special numbers are computed strictly from left to right: (10 + 5) * 2 is 30, where a
    // whole-number variable would get 20. Number 41 is stored at index 0 and 45 at index 4.
    calc.AssignSpecialNumber(state, 41, QStringLiteral("10+5*2"));
    EXPECT_EQ(v.numbers[0], 30);
    calc.AssignSpecialNumber(state, 45, QStringLiteral("7>2"));
    EXPECT_EQ(v.numbers[4], 3);
    EXPECT_EQ(calc.EvaluateSpecialDate(state, QStringLiteral("15.03.2024")), day({2024, 3, 15}));
    EXPECT_EQ(calc.EvaluateSpecialDate(state, QStringLiteral("kein Datum")), -1);

    dialogs.expect(MessageKind::Error, "Unbekannte Sondervariable!\n\"I.10\"");
    calc.AssignInteger(state, 10, QStringLiteral("1"));
    EXPECT_FALSE(engine.Running);
    // The fatal report has stopped the run; it is set going again so that the next check sees its
    // own stop.
    engine.Running = true;
    dialogs.expect(MessageKind::Error, "Unbekannte Sondervariable!\n\"s.-1\"");
    calc.AssignString(state, -1, QStringLiteral("'x'"));
    EXPECT_FALSE(engine.Running);

    v.integers[3] = 4;
    v.strings[3] = QStringLiteral("x");
    calc.ResetBufferVariables();
    EXPECT_EQ(v.integers[3], 0);
    EXPECT_EQ(v.strings[3], "");
    // An empty date is -1, since 0 is itself a day, 30 December 1899.
    EXPECT_EQ(v.dates[3], -1);
    EXPECT_EQ(v.numbers[0], 0);
    engine.Running = true;
    calc.AssignSpecialNumber(state, 42, QStringLiteral("2,5"));
    // Reading the value back formats it with two decimals when no hook for the client's decimals
    // is set.
    EXPECT_EQ(calc.specials().read(state, QStringLiteral("42"), {}, false).text, "2,50");
}
