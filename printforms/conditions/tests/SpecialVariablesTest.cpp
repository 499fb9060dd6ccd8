/*
 * Reads the numbered and named run values through SpecialVariables, which takes them from the run,
 * the engine, the calculator or a hook. The fixture installs a payment term hook and a text layer
 * that records flowed text instead of printing it. Form type and payment term are changed between
 * reads, because the same number can give different values depending on them. The last test checks
 * the rounding of instalments on its own.
 */
#include "core/tools/Clock.h"
#include "printforms/conditions/FormCalculator.h"
#include "printforms/conditions/SpecialVariables.h"
#include "printforms/conditions/tests/ConditionFixture.h"

using namespace vx::test;
using vx::ui::MessageKind;

namespace {

class FlowRecorder final : public TextLayer {
public:
    int tabPosition(FormState&, const QString&) override { return 0; }
    int xPosition(FormState&, const QString&) override { return 0; }
    int yPosition(FormState&, const QString&) override { return 0; }
    void flowText(FormState&, int width, const QString& text) override {
        // Width and text are kept together, so one comparison covers both.
        flowed << QStringLiteral("%1:%2").arg(width).arg(text);
    }
    QStringList flowed;
};

class SpecialVariablesTest : public ConditionFixture {
protected:
    SpecialVariablesTest() : specials(calc) {
        state.ports.text = &flow;
        // Ten dots per millimetre, so a width of 80 reaches the text layer as 800.
        engine.DpiX = 254;
        term.belegdatum = QDate(2024, 3, 1);
        term.nettoTage = 30;
        term.skontoTage = 10;
        term.skontoProzent = 2;
        term.endbetrag = 1000;
        term.betragBrutto = 1190;
        term.termKey = QStringLiteral("30N");
        term.termFound = true;
        term.bezeichnung = QStringLiteral("30 Tage netto");
        // The hook copies term at the time of each call, so a test can change a field and read
        // again without installing it anew.
        specials.hooks().paymentTerm = [this](FormState&) { return std::optional(term); };
    }
    QString read(const QString& name, const QString& rest = {}, bool probe = false) {
        return specials.read(state, name, rest, probe).text;
    }

    FormCalculator calc;
    SpecialVariables specials;
    FlowRecorder flow;
    PaymentTermData term;
};

}  // namespace

TEST_F(SpecialVariablesTest, NumbersAndNamesReadTheRunsValues) {
    // Fixes today's date for the DATUM rows; without it they would depend on the day of the test
    // run.
    const vx::core::FixedClock clock(QDate(2024, 3, 15));
    state.page.pageNumber = 3;
    run.RunTotal[1] = 1234.5;
    // Counted in minutes: 135 reads as 2:15. Counters 13 and 14 hold hours and minutes, 7 and 5
    // giving 7:05.
    run.RunCounter[3] = 135;
    run.RunCounter[13] = 7;
    run.RunCounter[14] = 5;
    engine.RecordCounter = 12;
    calc.variables().texts[1] = QStringLiteral("frei");
    // The calculation goes from left to right without precedence: 10+5 is 15, times 2 is 30, not
    // 20.
    calc.AssignSpecialNumber(state, 41, QStringLiteral("10+5*2"));
    // Each row holds name, rest, form type and expected text. Names ignore case and stand for
    // numbers, DATUM for 4. The form type matters for 15, which gives a time for types 7 and 14
    // but 0 for type 3. Number 50 hands back its rest, and 60 and 52 are empty here, without a
    // hook or a test print.
    const std::tuple<const char*, const char*, int, const char*> rows[] = {
        {"DATUM", "", 1, "15.03.2024"},
        {"datum", "", 1, "15.03.2024"},
        {"4", "", 1, "15.03.2024"},
        {"4", "X", 1, "15. März 2024"},
        {"SEITE", "", 1, "3"},
        {"7", "", 1, "4"},
        {"Seite+", "", 1, "4"},
        {"8", "", 1, "12"},
        {"9", "", 1, "0"},
        {"1", "", 1, "1.234,50"},
        {"3", "", 2, "2:15"},
        {"13", "", 2, "7"},
        {"15", "", 7, "7:05"},
        {"15", "", 14, "7:05"},
        {"15", "", 3, "0"},
        {"41", "", 1, "30,00"},
        {"47", "", 1, "frei"},
        {"50", "abc", 1, "abc"},
        {"50", "", 1, ""},
        {"60", "", 1, ""},
        {"52", "", 1, ""},
    };
    for (const auto& [name, rest, formType, text] : rows) {
        SCOPED_TRACE(name);
        state.form.typ = formType;
        EXPECT_EQ(read(QString::fromUtf8(name), QString::fromUtf8(rest)), QString::fromUtf8(text));
    }
    EXPECT_TRUE(engine.Running);
    const ResolvedValue special = specials.read(state, QStringLiteral("8"), {}, false);
    EXPECT_TRUE(special.special);
    EXPECT_EQ(special.bufferIndex, 8);
    // 51 is a known number too, but its value is not marked as special.
    EXPECT_FALSE(specials.read(state, QStringLiteral("51"), {}, false).special);
}

TEST_F(SpecialVariablesTest, UnknownNumbersStopTheRun) {
    // 60 is known and 61 is not; the other entries are gaps in the numbering, zero and a name that
    // does not exist.
    for (const char* name : {"54", "57", "0", "xyz", "61"}) {
        SCOPED_TRACE(name);
        engine.Running = true;
        dialogs.expect(
            MessageKind::Error,
            QStringLiteral("Unbekannte Sondervariable \"%1\"!").arg(QString::fromUtf8(name)));
        read(QString::fromUtf8(name));
        EXPECT_FALSE(engine.Running);
    }
}

TEST_F(SpecialVariablesTest, ValuesOfPartsNotPresentComeFromTheirHooks) {
    // A test print shows the name of the text in angle brackets where a normal run without a hook
    // would leave it empty.
    engine.TestPrint = true;
    EXPECT_EQ(read(QStringLiteral("52")), "<Drucktext2>");
    engine.TestPrint = false;
    // The hook receives the number and the form type, so the expected texts show that both arrive.
    specials.hooks().external = [](FormState&, int number, int type) {
        return std::optional(QStringLiteral("%1/%2").arg(number).arg(type));
    };
    state.form.typ = 7;
    EXPECT_EQ(read(QStringLiteral("60")), "60/7");
    EXPECT_EQ(read(QStringLiteral("10")), "10/7");
    // In this mode 1 and 2 read the cheque amount. For 305.8 the digits before the decimal point
    // are spelled out one by one, and the 80 cents appear only in the figure.
    engine.DunningListMode = true;
    engine.ChequeAmount = 305.8;
    EXPECT_EQ(read(QStringLiteral("2")), "- drei - null - fünf - ");
    EXPECT_EQ(read(QStringLiteral("1")), "305,80");
}

TEST_F(SpecialVariablesTest, TheDunningSumAddsPerAreaUnlessProbed) {
    state.form.typ = 2;
    engine.CurrentArea = 3;
    run.RunTotal[33] = 12.5;
    EXPECT_EQ(read(QStringLiteral("33")), "12,50");
    EXPECT_EQ(read(QStringLiteral("33")), "12,50");
    // Two reads add 12.5 twice to the sum of area 3, and RunTotal[1] follows it. Reading is thus
    // not free of effects, and the probe below must leave both sums alone.
    EXPECT_EQ(run.RunTotal[10], 25);
    EXPECT_EQ(run.RunTotal[1], 25);
    read(QStringLiteral("33"), {}, true);
    EXPECT_EQ(run.RunTotal[10], 25);
    engine.CurrentArea = 9;
    read(QStringLiteral("33"));
    EXPECT_EQ(run.RunTotal[12], 12.5);
    // Area 9 has a sum of its own, and RunTotal[1] takes that sum, not the 37.5 of both areas.
    EXPECT_EQ(run.RunTotal[1], 12.5);
}

TEST_F(SpecialVariablesTest, PaymentTermTextsOfDocuments) {
    state.form.typ = 1;
    term.documentGroup = 1;
    EXPECT_EQ(read(QStringLiteral("21")), "30 Tage netto");
    EXPECT_EQ(read(QStringLiteral("22"), QStringLiteral("40")),
              "");  // offers have no discount date
    EXPECT_TRUE(flow.flowed.isEmpty());

    term.documentGroup = 4;
    term.drucktext = QStringLiteral("Zahlbar bis #NETTODATUM rein netto.");
    // The text is already on its way through flowText, so the read returns nothing; otherwise it
    // would be printed twice.
    EXPECT_EQ(read(QStringLiteral("21"), QStringLiteral("80")), "");
    EXPECT_EQ(flow.flowed, QStringList{"800:Zahlbar bis 31.03.2024 rein netto."});
    // A probe gets a non-empty text, which is enough to tell that there is something to print.
    EXPECT_EQ(read(QStringLiteral("21"), QStringLiteral("80"), true), "X");
    // 1 March plus 10 days is 11 March, plus 30 days 31 March. The amount is 1190 less 2 %, that
    // is 1190 - 23.80 = 1166.20.
    EXPECT_EQ(read(QStringLiteral("22")), "11.03.2024");
    EXPECT_EQ(read(QStringLiteral("23")), "1.166,20");
    EXPECT_EQ(read(QStringLiteral("24")), "31.03.2024");

    flow.flowed.clear();
    // The percentages, then the rounding step 5 and the rounding rule 1. From 1000 this gives 20,
    // then 3 % of the remaining 980, rounded to 30, and a rest of 950.
    term.instalments = {2.0, 3.0, 5, 1};
    // Placeholders are recognised in mixed case too, and the "%" after the last one stays as plain
    // text.
    term.drucktext =
        QStringLiteral("#ABSCHLAGBETRAG1/#ABSCHLAGBETRAG2/#ABSCHLAGREST #Skontoprozent%");
    read(QStringLiteral("21"));
    EXPECT_EQ(flow.flowed, QStringList{"0:20,00/30,00/950,00 2%"});
    EXPECT_TRUE(specials.instalments().computed);

    term.drucktext = QStringLiteral("#FOO");
    dialogs.expect(MessageKind::Error, "Unbekannte Variable in Zahlungsbedingung!\n\"FOO\"");
    read(QStringLiteral("21"));
    EXPECT_FALSE(engine.Running);

    engine.Running = true;
    // The key is still set and serves only to name the term in the message.
    term.termFound = false;
    dialogs.expect(MessageKind::Error, "Zahlungsbedingung nicht gefunden!\n\"30N\"");
    read(QStringLiteral("24"));
    EXPECT_FALSE(engine.Running);
}

TEST(InstalmentsTest, AmountsAreRoundedByTheTermsRules) {
    const InstalmentAmounts a = ComputeInstalmentAmounts(1000, {2.0, 3.0, 5, 1});
    EXPECT_EQ(a.first, 20);
    EXPECT_EQ(a.second, 30);  // 3 % of 980 is 29,4
    EXPECT_EQ(a.rest, 950);
    // The amount is 1035, of which 2 % are 20.7. Rule 1 goes to the nearest multiple of 5, so this
    // falls to 20 while 29.4 rises to 30.
    EXPECT_EQ(ComputeInstalmentAmounts(20.7 * 100 / 2, {2.0, {}, 5, 1}).first, 20);
    EXPECT_EQ(ComputeInstalmentAmounts(1000, {2.9, {}, 5, 2}).first, 25);  // down only
    // A step of 0 means no rounding.
    EXPECT_DOUBLE_EQ(ComputeInstalmentAmounts(1000, {2.05, {}, 0, 1}).first, 20.5);
    // Without percentages nothing is split off and the rest is the whole amount.
    const InstalmentAmounts none = ComputeInstalmentAmounts(1000, {});
    EXPECT_EQ(none.first, 0);
    EXPECT_EQ(none.rest, 1000);
}
