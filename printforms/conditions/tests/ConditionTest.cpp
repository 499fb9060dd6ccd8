/*
 * Checks how EvaluateCondition splits a condition into comparisons, joins them with AND, OR and
 * brackets, and compares two sides by type. The fixture's references supply prepared values and
 * record which names were resolved, which shows what was skipped. A faulty condition returns false
 * just like an unfulfilled one, so engine.Running is checked as well to tell them apart. Dialogs
 * are queued in order before the call that shows them. The last test covers the separate checks
 * for blocks and function braces left open.
 */
#include "printforms/conditions/ConditionChecks.h"
#include "printforms/conditions/FormConditions.h"
#include "printforms/conditions/tests/ConditionFixture.h"

#include <QRegularExpression>

using namespace vx::test;
using vx::ui::DialogResult;
using vx::ui::MessageKind;
namespace db = vx::db;

namespace {

class ConditionTest : public ConditionFixture {
protected:
    // The trace is a switch of its own, apart from engine.FormularDebugger: it asks about every
    // step, while the debugger shows finished comparisons and asks at the end.
    bool evaluate(const QString& condition, bool trace = false) {
        return EvaluateCondition(state, condition, trace);
    }
};

// "A OR (B AND C)" → "{VA}=1 OR ({VB}=1 AND {VC}=1)".
QString withComparisons(const char* pattern) {
    // The word boundaries keep the "A" and "D" of "AND" from being taken for names.
    return QString::fromUtf8(pattern).replace(QRegularExpression(QStringLiteral("\\b([A-D])\\b")),
                                              QStringLiteral("{V\\1}=1"));
}

}  // namespace

TEST_F(ConditionTest, ConnectivesAndBracketsSettleAsEarlyAsTheyCan) {
    struct Case {
        const char* condition;
        const char* trueOnes;
        bool result;
        const char* examined;
    };
    // trueOnes names the variables set to 1, examined the order in which they are looked up. With
    // only A true, "(A OR B) AND C" skips B, since A settles the group, but still needs C, hence
    // "AC". With nothing true, "A AND (B OR C)" ends after A, because a false left side of AND
    // makes the whole group pointless.
    const Case cases[] = {
        {"A OR B", "A", true, "A"},
        {"A OR B", "", false, "AB"},
        {"A OR B AND C", "A", true, "A"},
        {"A AND (B OR C)", "", false, "A"},
        {"A AND (B OR C)", "AB", true, "AB"},
        {"A AND (B OR C)", "AC", true, "ABC"},
        {"(A OR B) AND C", "A", false, "AC"},
        {"(A OR B) AND C", "AC", true, "AC"},
        // A closed group ends the skipping it started: the second group is still looked at.
        {"(A OR B) AND (C OR D)", "A", false, "ACD"},
        {"(A OR B) AND (C OR D)", "AD", true, "ACD"},
        {"(A AND B) OR C", "C", true, "AC"},
        {"((A))", "A", true, "A"},
        {"A and B", "AB", true, "AB"},
        {"A Or B", "B", true, "AB"},
    };
    for (const Case& c : cases) {
        const QString condition = withComparisons(c.condition);
        SCOPED_TRACE(condition.toStdString() + " true: " + c.trueOnes);
        // All four variables are set anew for each case, so no value from the case before
        // survives.
        for (const char name : QByteArrayLiteral("ABCD"))
            references.integerVariable(QString(QChar(name)), 1,
                                       QByteArray(c.trueOnes).contains(name) ? 1 : 0);
        // The record grows with each lookup and would otherwise still hold the names of the case
        // before.
        references.resolved.clear();
        EXPECT_EQ(evaluate(condition), c.result);
        EXPECT_EQ(references.resolved.join(QString()), QString::fromLatin1(c.examined));
        EXPECT_TRUE(engine.Running);
    }
    // Every lookup was a probe, so deciding a condition does not carry out assignments.
    EXPECT_EQ(references.sideEffects, 0);
}

TEST_F(ConditionTest, AFaultyConditionStopsTheRunAndIsFalse) {
    struct Case {
        const char* condition;
        const char* message;
    };
    // An A without braces is plain text here, not a reference. In "{VA=1" the condition is split
    // at the operator first, so the message quotes only the left side "{VA". Four apostrophes are
    // refused, while a single quoted side with its two is accepted by the tests further down.
    const Case cases[] = {
        {"A=1 B=2", "Fehler 1 Keine Verknüpfung (AND/OR)!\n\"Überprufen Sie das Formular.\""},
        {"A=1 XOR B=2",
         "Fehler 2 Ungültige Verknüpfung (AND/OR)XOR!\n\"Überprufen Sie das Formular.\""},
        {"A=1)", "Fehler 3 Keine geöffnete Klammer übrig!\n\"Überprufen Sie das Formular.\""},
        {"A", "Fehler 4 Kein gültiger Operator!\n\"Überprufen Sie das Formular.\""},
        {"(A=1", "Fehler 5 Klammer nicht geschlossen!\n\"Überprufen Sie das Formular.\""},
        {"'a=x", "Nicht beendetes Hochkommata in Bedingung!\n\"'a=x\""},
        {"'a'='b' OR x=x", "Zu viele Hochkommata in Bedingung!\n\"'a'='b' OR x=x\""},
        {"{VA}=abc",
         "Fehler bei Bearbeitung der Bedingung\n\"abc\" ist kein gültiger "
         "Integerwert!"},
        {"{VA=1", "Nicht geschlossene Funktionsklammer \"{}\"!\n\"{VA\""},
    };
    // A has to be an integer field: only then must "abc" be converted to a number, which fails
    // with the message expected above. Against a text it would merely be unequal.
    references.field(QStringLiteral("A"), db::FieldType::Integer, 1, QStringLiteral("1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        engine.Running = true;
        dialogs.expect(MessageKind::Error, QString::fromUtf8(c.message));
        EXPECT_FALSE(evaluate(QString::fromUtf8(c.condition)));
        EXPECT_FALSE(engine.Running);
    }
}

TEST_F(ConditionTest, ASettledConditionLeavesTheRestUnexamined) {
    references.integerVariable(QStringLiteral("A"), 1, 1);
    // XOR is a fault when it is reached, as the test above shows. Here A already settles the OR,
    // so the faulty rest raises no dialog and the run goes on.
    EXPECT_TRUE(evaluate(QStringLiteral("{VA}=1 OR B XOR C")));
    EXPECT_TRUE(engine.Running);
}

TEST_F(ConditionTest, SidesCompareByTheirTypes) {
    struct Case {
        const char* condition;
        bool result;
    };
    const auto integerField = [this](const char* name, QVariant value) {
        // A null value gets an empty text, so the field counts as empty. A field holding 0 gets
        // the text "0" and does not.
        references.field(QString::fromLatin1(name), db::FieldType::Integer, value,
                         value.isNull() ? QString() : value.toString());
    };
    integerField("Menge", 1);
    integerField("Neun", 9);
    integerField("Leer", QVariant());
    integerField("Null", 0);
    references.field(QStringLiteral("Aktiv"), db::FieldType::Boolean, true, QStringLiteral("True"));
    references.field(QStringLiteral("Offen"), db::FieldType::Boolean, QVariant(), QString());
    // The text has no thousands separator, so "1.234,5" can match only if both sides are compared
    // as numbers.
    references.field(QStringLiteral("Preis"), db::FieldType::Float, 1234.5,
                     QStringLiteral("1234,5"));
    // Chosen so that text order and date order differ: as text "31.03.2024" lies above
    // "01.04.2024", as a date it lies below.
    references.field(QStringLiteral("Datum"), db::FieldType::Date, QDate(2024, 3, 31),
                     QStringLiteral("31.03.2024"));
    references.field(QStringLiteral("Name1"), db::FieldType::String, QStringLiteral("Müller"),
                     QStringLiteral("Müller"));
    references.integerVariable(QStringLiteral("I.1"), 1, 5);
    references.special(QStringLiteral("R.1"), QStringLiteral("2,5"), -19, 2.5);
    references.special(QStringLiteral("D.1"), QStringLiteral("01.03.2024"), -39, QDate(2024, 3, 1));
    references.special(QStringLiteral("S.6"), QStringLiteral("10"), 6);
    references.special(QStringLiteral("x.EMAIL"), QStringLiteral("info@muster.de"), -97);
    references.special(QStringLiteral("F.Zaehler"), QStringLiteral("7"), -61);
    references.special(QStringLiteral("s.1"), QStringLiteral("Hallo"), -29,
                       QStringLiteral("Hallo"));
    // The entry keeps the code and the own value "Hallo" of s.1; only the text and the measured
    // length become 5. The comparison must therefore go by the measure: 5 > 3 holds.
    references.values[QStringLiteral("s.1,L")] = references.values[QStringLiteral("s.1")];
    references.values[QStringLiteral("s.1,L")].text = QStringLiteral("5");
    references.values[QStringLiteral("s.1,L")].measured = 5;
    // A list after "=" is met by one match, after "<>" only if nothing matches: 1 is in 0;1;2, 9
    // is not in 0;1. An integer field may be compared with a sum, 10-3+2 being 9. With nothing to
    // its right, "=" asks for an empty value and so does "==", while "<>" and "><" ask for a
    // filled one. With text, "==" means contains and "><" does not contain. Text next to a
    // reference is joined to it before comparing, as in "Herr{VName1}".
    const Case cases[] = {
        {"{VMenge}=0;1;2", true},
        {"{VNeun}=0;1;2", false},
        {"{VMenge}<>0;1", false},
        {"{VNeun}<>0;1", true},
        {"{VMenge}=", false},
        {"{VLeer}=", true},
        {"{VNull}=", false},
        {"{VNeun}=10-3+2", true},
        {"{VNeun}>=10-3", true},
        {"{VNeun}<8", false},
        {"{VLeer}==", true},
        {"{VMenge}><", true},
        {"{VAktiv}=1", true},
        {"{VAktiv}==", false},
        {"{VOffen}==", true},
        {"{VPreis}=1.234,5", true},
        {"{VPreis}=", false},
        {"{VPreis}>1234", true},
        {"{VDatum}<01.04.2024", true},
        {"{VDatum}={VD.1}", false},
        {"{VDatum}>{VD.1}", true},
        {"{VName1}==ll", true},
        {"{VName1}><ll", false},
        {"{VName1}=Müller", true},
        {"{VName1}<Nagel", true},
        {"{VName1}='Müller'", true},
        {"{VI.1}=5", true},
        {"{VI.1}=", false},
        {"{VI.1}<>", true},
        {"{VI.1}>4", true},
        {"{VI.1}={VMenge}", false},
        {"{VI.1}>{VR.1}", true},
        {"{VR.1}>2,4", true},
        {"{VR.1}=", false},
        {"{VD.1}<15.03.2024", true},
        // A run value formatted as text compares as text: "10" is below "9".
        {"{VS.6}>9", false},
        {"{VS.6}=10", true},
        {"{Vx.EMAIL}=info@muster.de", true},
        {"{Vx.EMAIL}==muster", true},
        {"{VF.Zaehler}==7", true},
        {"{Vs.1,L}>3", true},
        {"{Vs.1,L}=5", true},
        {"{Vs.1}=Hallo", true},
        {"{Vs.1}<Haus", true},
        {"Herr{VName1}=HerrMüller", true},
        {"'a b'=x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        EXPECT_EQ(evaluate(QString::fromUtf8(c.condition)), c.result);
        EXPECT_TRUE(engine.Running);
    }
}

TEST_F(ConditionTest, QuotedSidesKeepTheirBlanks) {
    references.special(QStringLiteral("s.2"), QStringLiteral("a b"), -28, QStringLiteral("a b"));
    EXPECT_TRUE(evaluate(QStringLiteral("{Vs.2}='a b'")));
    // The blank inside the quotes must not end the comparison, or what follows it would be
    // reported as lacking a connective. The second half is true, so the false result comes from "a
    // b" differing from "a c".
    EXPECT_FALSE(evaluate(QStringLiteral("{Vs.2}='a c' AND x=x")));
    EXPECT_TRUE(engine.Running);
}

TEST_F(ConditionTest, ThePrintPositionAndTheSlotAreWholeNumbers) {
    // 254 dots per inch are 10 dots per millimetre, so positions in the cases convert by a factor
    // of ten.
    engine.DpiX = engine.DpiY = 254;
    // The origin is subtracted before converting: a cursor at 1060 gives (1060 - 50) / 10 = 101
    // mm. Without it the 99 mm case would come out above 100.
    engine.OriginX = 50;
    engine.OriginY = 50;
    engine.LastSlot = 3;
    struct Case {
        int x;
        const char* condition;
        bool result;
    };
    // A position of 100.5 mm equals 100, because the side is made a whole number before the
    // comparison. {Y} is -5 since the cursor lies 50 dots before the origin. {@} is LastSlot and
    // takes lists like other numbers.
    const Case cases[] = {
        {1060, "{X}>100", true},   // 101 mm
        {1040, "{X}>100", false},  // 99 mm
        {1055, "{X}=100", true},   // 100.5 mm
        {0, "{Y}=-5", true},      {0, "{@}=3", true}, {0, "{@}=3;4", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        engine.CursorX = c.x;
        EXPECT_EQ(evaluate(QString::fromUtf8(c.condition)), c.result);
    }
}

TEST_F(ConditionTest, TheDebuggerShowsTheStepsAndNoStopsTheRun) {
    engine.FormularDebugger = true;
    references.integerVariable(QStringLiteral("A"), 1, 1);
    // y=y settles the OR, so the next comparison is shown as skipped, with the closing bracket
    // still attached. The bracket ends the skipping, and the part after AND is evaluated again.
    dialogs.expect(MessageKind::Information, "Bedingung: y=y")
        .expect(MessageKind::Information, "Bedingung erfüllt\nSondVar=1")
        .expect(MessageKind::Information, "Bedingung: {VA}=2)")
        .expect(MessageKind::Information, "Bedingung übersprungen\nJump 1")
        .expect(MessageKind::Information, "Bedingung: {VA}=1")
        .expect(MessageKind::Information, "Bedingung erfüllt\nSondVar=1")
        .expect(MessageKind::Confirmation, "Gesamt-Bedingung erfüllt\nWeiter?", DialogResult::No);
    // The condition itself is fulfilled; the answer No to the last question turns the result into
    // false and stops the run.
    EXPECT_FALSE(evaluate(QStringLiteral("(y=y OR {VA}=2) AND {VA}=1")));
    EXPECT_FALSE(engine.Running);
    // A occurs twice in the condition but is looked up once, as the skipped comparison does not
    // touch its reference.
    EXPECT_EQ(references.resolved, QStringList{"A"});
}

TEST_F(ConditionTest, TheTraceAsksEachStepAndNoStopsTheRun) {
    references.field(QStringLiteral("Menge"), db::FieldType::Integer, 2, QStringLiteral("2"));
    // The left side changes from the reference to 2 with the field's integer type, while the right
    // side stays the text 1 until it is compared. Information dialogs only report; the
    // confirmations can end the evaluation.
    dialogs.expect(MessageKind::Information, "Gesamtbedingung:\n{VMenge}>1")
        .expect(MessageKind::Confirmation, "Teilbedingung:\n>{VMenge}>1<", DialogResult::Yes)
        .expect(MessageKind::Confirmation, "Linke Seite vorher >{VMenge}<", DialogResult::Yes)
        .expect(MessageKind::Confirmation, "Linke Seite nachher >2<\nctInteger", DialogResult::Yes)
        .expect(MessageKind::Confirmation, "Rechte Seite vorher >1<", DialogResult::Yes)
        .expect(MessageKind::Confirmation, "Rechte Seite nachher >1<\nctString", DialogResult::Yes)
        .expect(MessageKind::Confirmation, "Vergleich String / Field.AsString\n>2<:>1<\n>2<:>2<",
                DialogResult::Yes)
        .expect(MessageKind::Information, "ctInteger  2")
        .expect(MessageKind::Information, "Bedingung erfüllt\nSondVar=0")
        .expect(MessageKind::Confirmation, "Gesamt-Bedingung erfüllt\nWeiter?", DialogResult::No);
    // 2 > 1 holds, so the false comes from the No at the end alone.
    EXPECT_FALSE(evaluate(QStringLiteral("{VMenge}>1"), true));
    EXPECT_FALSE(engine.Running);

    engine.Running = true;
    // No at the first partial condition ends it at once: no dialog for either side is expected
    // after it.
    dialogs.expect(MessageKind::Information, "Gesamtbedingung:\nx=x")
        .expect(MessageKind::Confirmation, "Teilbedingung:\n>x=x<", DialogResult::No);
    EXPECT_FALSE(evaluate(QStringLiteral("x=x"), true));
    EXPECT_FALSE(engine.Running);
}

TEST_F(ConditionTest, BlocksAndBracesLeftOpenAreReported) {
    // One block still open is enough for the error; the number 2 passed below only names the area
    // in the message.
    state.block.depth = 1;
    dialogs.expect(MessageKind::Error, "Nicht abgeschlossene Bedingung!\n\"Bereich 2\"");
    CheckOpenConditionBlocks(state, 2);
    EXPECT_FALSE(engine.Running);
    CheckOpenConditionBlocks(state, 2);  // a stopped run reports nothing more

    // The block check has stopped the run, so the flag is set again before the brace checks begin.
    engine.Running = true;
    // With false, as for a closing brace, a brace must be open, so a count of 1 passes and 0
    // fails. With true, as at the end of a text, none may be left open, so 0 passes and 1 fails.
    EXPECT_TRUE(CheckFunctionBraces(engine, 1, false, QStringLiteral("a}")));
    EXPECT_TRUE(CheckFunctionBraces(engine, 0, true, QStringLiteral("a")));
    dialogs.expect(MessageKind::Error, "Ungeöffnete Funktionsklammer \"{}\"!\n\"a}\"");
    EXPECT_FALSE(CheckFunctionBraces(engine, 0, false, QStringLiteral("a}")));
    engine.Running = true;
    dialogs.expect(MessageKind::Error, "Nicht geschlossene Funktionsklammer \"{}\"!\n\"{a\"");
    EXPECT_FALSE(CheckFunctionBraces(engine, 1, true, QStringLiteral("{a")));
}
