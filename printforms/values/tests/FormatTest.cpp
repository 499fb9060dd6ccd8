/*
 * Tests how a value becomes printed text and where it lands on the page: number formats, field
 * options, names and salutations, price codes, text files, positions and tab stops. Most tests
 * write a field of the document record, ask for it by a reference such as "30.Zeile3,G" and check
 * the text; the number, position and flow tests call FormText directly. They share the fixture's
 * state, so alignment, cursor or price code set by one step can reach the next. A wrong parameter
 * raises an error dialog and clears engine.Running, which a test has to set again to go on.
 */
#include "printforms/values/tests/ValueFixture.h"

namespace vx::test {
namespace {

class FormatTest : public ValueFixture {
protected:
    QString number(const QString& format, double v) {
        return FormText(state, values.run()).FormatFloatValue(format, v);
    }
    // The field is posted at once, so the references read after this call see the new value.
    void set(const char* field, const QVariant& v) {
        db::Table& b = *dm->TBelege;
        b.edit();
        b.fieldByName(QString::fromLatin1(field)).setValue(v);
        b.post();
    }
    // The value printed as the line's item.
    QString printed(const QString& reference) {
        // The count before printing tells a new text from an old one: if the line draws nothing,
        // the result is empty and not the text of an earlier call.
        const qsizetype before = pageTexts().size();
        state.layer = 1;
        state.out.text = value(reference);
        in.page().PrintLine();
        const QStringList texts = pageTexts();
        return texts.size() > before ? texts.last() : QString();
    }
};

struct NumberCase {
    const char* format;
    double value;
    const char* text;
};

TEST_F(FormatTest, DecimalFormatsRoundHalvesAwayFromZeroOnTheShortestText) {
    // The "M" format takes its decimals from here, so 1.5 prints as 1,500.
    values.sources().decimals.menge = 3;
    // With two numbers the first is the most decimals and the second the fewest: "4,2" gives 1,50
    // for 1.5 and 1,2346 for 1.23456. "O" drops the grouping, "-" puts the sign at the end, and
    // "I" fills with zeros to the width, where the grouping dot counts too: 1234 in six places is
    // 01.234. The double 2.675 lies just below its written value, so rounding the binary number
    // would give 2,67. A negative value that rounds to zero loses its sign.
    const NumberCase cases[] = {
        {"2,O", 1234.5, "1234,50"},
        {"", 1234567.891, "1.234.567,89"},
        {"4,2", 1.5, "1,50"},
        {"4,2", 1.23456, "1,2346"},
        {"0,0", 3, "3"},
        {"2,-", -5, "5,00-"},
        {"6,I", 42, "000042"},
        {"6,I", 1234, "01.234"},
        {"2", 2.675, "2,68"},
        {"2", 0.125, "0,13"},
        {"2", -2.675, "-2,68"},
        {"2", 9.995, "10,00"},
        {"2", -0.001, "0,00"},
        {"M", 1.5, "1,500"},
        {"p", 1.5, "1,50"},
        {"3,1", 2.5, "2,5"},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(number(QString::fromLatin1(c.format), c.value), QString::fromUtf8(c.text))
            << c.format << " " << c.value;
    EXPECT_TRUE(engine.Running);
    dialogs.expect(ui::MessageKind::Error,
                   report("Ungültiger Parameter für Fließkommadarstellung\n\"Q\" ist kein "
                          "gültiger Integerwert",
                          "Q"));
    // "Q" is neither a number nor an option, so the text stays empty and the run stops.
    EXPECT_EQ(number("2,Q", 1), "");
    EXPECT_FALSE(engine.Running);
}

struct FieldCase {
    const char* field;
    QVariant value;
    const char* reference;
    // Passed on as the second argument of value(); when true, a number that would print as zero
    // gives an empty text.
    bool lower;
    const char* text;
    // The expected ValueEmpty after the call. It is not the same as a zero: 0.00004 printed as
    // 0,00 does not count as empty, but the same value suppressed does.
    bool empty;
};

TEST_F(FormatTest, FieldsPrintByTheirType) {
    // A number after an integer field is its width in digits, so 42 with 5 gives 00042. On a text
    // "G" gives capitals and "L" the length, 8 for "Beispiel". On a date "X" writes out the month.
    const FieldCase cases[] = {
        {"BetragBrutto", 0.00004, "30.BetragBrutto", true, "", true},
        {"BetragBrutto", 0.00004, "30.BetragBrutto", false, "0,00", false},
        {"BetragBrutto", 1234.5, "30.BetragBrutto,2,O", false, "1234,50", false},
        {"Auftragsnummer", 4711, "30.Auftragsnummer,R", false, "4.711", false},
        {"Auftragsnummer", 42, "30.Auftragsnummer,5", false, "00042", false},
        {"AnsprechpartnerZeile", 0, "30.AnsprechpartnerZeile", true, "", true},
        {"AnsprechpartnerZeile", 0, "30.AnsprechpartnerZeile", false, "0", false},
        {"Abschlag", true, "30.Abschlag", false, "1", false},
        {"Belegdatum", QDate(2026, 4, 1), "30.Belegdatum", false, "01.04.2026", false},
        {"Belegdatum", QDate(2026, 4, 1), "30.Belegdatum,X", false, "1. April 2026", false},
        {"Zeile3", "Beispiel", "30.Zeile3,G", false, "BEISPIEL", false},
        {"Zeile3", "Beispiel", "30.Zeile3,L", false, "8", false},
        {"Zeile3", QVariant(), "30.Zeile3", false, "", true},
    };
    for (const FieldCase& c : cases) {
        set(c.field, c.value);
        EXPECT_EQ(value(QString::fromLatin1(c.reference), c.lower), QString::fromUtf8(c.text))
            << c.reference;
        EXPECT_EQ(last().ValueEmpty, c.empty) << c.reference;
    }
}

// Name texts print joined or by their parts; a part letter that is none stops the run.
TEST_F(FormatTest, NameTextsPrintJoinedOrByTheirParts) {
    struct Case {
        // The parts are split by commas, in the order surname, given name, title, prefix. Joined
        // with "U" the prefix moves to the front: "Meier,Hans,Dr.,von" becomes "von Meier Hans
        // Dr.".
        const char* name;
        const char* reference;
        const char* text;
        const char* report;
    };
    const Case cases[] = {
        {"Meier,Hans", "30.Zeile3,U", "Meier Hans", ""},
        {"Meier,Hans,Dr.,von", "30.Zeile3,U", "von Meier Hans Dr.", ""},
        {"Meier,Hans,Dr.", "30.Zeile3,#V", "Hans", ""},
        {"Meier,Hans,Dr.", "30.Zeile3,#T", "Dr.", ""},
        {"Meier,Hans,Dr.", "30.Zeile3,#N,G", "MEIER", ""},
        {"Meier,Hans", "30.Zeile3,#X", "", "Ungültiger Parameter für Textvariable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        // The case with an unknown part letter stops the run, so each case starts with it running
        // and the check below speaks for this case alone.
        engine.Running = true;
        set("Zeile3", QString::fromUtf8(c.name));
        const QString report = QString::fromUtf8(c.report);
        if (!report.isEmpty())
            expectReport(report, QStringLiteral("#X"));
        EXPECT_EQ(value(QString::fromUtf8(c.reference)), QString::fromUtf8(c.text));
        EXPECT_EQ(engine.Running, report.isEmpty());
        // An expected dialog that never came would still be pending here.
        EXPECT_EQ(dialogs.pending(), 0);
    }
}

// "B" fills the salutation the document's letter salutation found with the printed name.
TEST_F(FormatTest, TheSalutationOptionFillsTheLettersSalutationWithTheName) {
    // "#N" is filled with the surname and "#V" with the given name.
    addPlain(*dm->TAnreden, {{"IDa", "H"}, {"Briefanrede", "Sehr geehrter Herr #N,"}});
    addPlain(*dm->TAnreden,
             {{"IDa", "E"}, {"Briefanrede", "Sehr geehrte Frau #V, sehr geehrter Herr #N,"}});
    addPlain(*dm->TAnreden, {{"IDa", "F"}, {"Briefanrede", "Sehr geehrte Damen und Herren,"}});
    dm->TAnreden->refresh();
    set("Zeile3", QStringLiteral("Meier,Hans"));
    // No salutation was looked up yet.
    EXPECT_EQ(value("30.Zeile3,B"), "");
    struct Case {
        const char* key;
        // The salutation filled from the address itself. It supplies no given name here, so "#V"
        // leaves a gap: "Frau , sehr".
        const char* variable;
        // The same salutation filled from the printed field "Meier,Hans", which has both parts.
        const char* text;
    };
    const Case cases[] = {
        {"H", "Sehr geehrter Herr Müller,", "Sehr geehrter Herr Meier,"},
        {"E", "Sehr geehrte Frau , sehr geehrter Herr Müller,",
         "Sehr geehrte Frau Hans, sehr geehrter Herr Meier,"},
        {"F", "Sehr geehrte Damen und Herren,", "Sehr geehrte Damen und Herren,"},
        {"", "", ""},   // the address has no salutation
        {"X", "", ""},  // nor a known one
    };
    db::Table& a = *dm->TAdressen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        a.edit();
        a.fieldByName("AnredeIDa").setValue(QString::fromUtf8(c.key));
        a.post();
        // The key was posted through another table object; the refresh lets the link table see it
        // before the salutation is read.
        dm->TAdressenLink->refresh();
        // This call does the lookup that the "B" option depends on, so it has to come before the
        // two below. For an empty or unknown key it also replaces the salutation of the case
        // before with an empty one.
        EXPECT_EQ(values.letterSalutation(), QString::fromUtf8(c.variable));
        EXPECT_EQ(value("30.Zeile3,B"), QString::fromUtf8(c.text));
        EXPECT_EQ(value("30.Zeile3,B,G"), QString::fromUtf8(c.text).toUpper());
    }
}

// "+" and a keyword on an address key gives that address the keyword and prints nothing; on
// other integers, and when only probed, nothing is given.
TEST_F(FormatTest, AKeywordOptionGivesTheAddressItsKeyword) {
    db::Table& links = *dm->TAdresseStichworte;
    // Reads the keywords back from the link table, joined to their names. Both tables are
    // refreshed first to show new records, and the names are sorted so that the order of the links
    // doesn't matter.
    const auto keywordsOf = [&](int address) {
        QStringList out;
        db::Table& k = *dm->TStichworte;
        links.refresh();
        k.refresh();
        for (links.first(); !links.eof(); links.next())
            if (links.fieldByName("AdresseID").asInteger() == address &&
                k.locate("ID", {links.fieldByName("StichwortID").value()}))
                out << k.fieldByName("Stichwort").asString();
        out.sort();
        return out;
    };
    set("AdresseID", 7);
    set("Auftragsnummer", 8);
    EXPECT_EQ(value("30.AdresseID,+Messe", false, true), "");
    EXPECT_TRUE(keywordsOf(7).isEmpty()) << "a probe gives no keyword";
    EXPECT_EQ(value("30.AdresseID,+Messe"), "");
    // A "+" with no keyword after it takes the keyword from this string variable.
    values.run().vars().strings[9] = "Katalog";
    EXPECT_EQ(value("30.AdresseID,+"), "");
    // The order number is 8, so a keyword given by mistake would show up at address 8.
    EXPECT_EQ(value("30.Auftragsnummer,+Messe"), "");
    EXPECT_EQ(keywordsOf(7), (QStringList{"Katalog", "Messe"}));
    EXPECT_TRUE(keywordsOf(8).isEmpty()) << "an order number is no address key";
    // Counts the two keywords really given; the probe and the order number add nothing.
    EXPECT_EQ(run.Keywords.assigned, 2);
    EXPECT_TRUE(engine.Running);
}

TEST_F(FormatTest, FixedWidthsFillAndCutTheLinesItem) {
    set("Zeile3", QStringLiteral("12345"));
    // After "=" come the side to fill, the fill character and the width: "L010" fills on the left
    // with "0" up to 10 characters.
    EXPECT_EQ(printed("30.Zeile3,=L010"), "0000012345");
    set("Zeile3", QStringLiteral("ABCDEFGHIJKLMNO"));
    // A capital letter also cuts: 15 letters become 10. The small "r" below only fills, so the
    // longer text stays whole.
    EXPECT_EQ(printed("30.Zeile3,=R*10"), "ABCDEFGHIJ");
    EXPECT_EQ(printed("30.Zeile3,=r 10"), "ABCDEFGHIJKLMNO");
    set("Zeile3", QStringLiteral("ab"));
    EXPECT_EQ(printed("30.Zeile3,G,=R*4"), "AB**");
}

TEST_F(FormatTest, PriceCodesReplaceTheDigitsOnce) {
    // The first letter stands for 1 and the tenth for 0, so 120,50 becomes ABJ,EJ.
    values.sources().priceCode = QStringLiteral("ABCDEFGHIJ");
    set("Zeile3", QStringLiteral("120,50"));
    state.priceCode = 1;
    EXPECT_EQ(value("30.Zeile3"), "ABJ,EJ");
    // A price code holds for one value and then falls back to 0, which is why it is set again
    // before each coded value.
    EXPECT_EQ(state.priceCode, 0);
    EXPECT_EQ(value("30.Zeile3"), "120,50");
    state.priceCode = 2;
    // Code 2 leaves out the comma that code 1 keeps, and turns a minus into "_".
    EXPECT_EQ(value("30.Zeile3"), "ABJEJ");
    set("Zeile3", QStringLiteral("-5"));
    state.priceCode = 2;
    EXPECT_EQ(value("30.Zeile3"), "_E");
    values.sources().priceCode = QStringLiteral("XY");
    set("Zeile3", QStringLiteral("13"));
    state.priceCode = 1;
    // The code "XY" has letters for 1 and 2 only; a digit without a letter prints as "*".
    EXPECT_EQ(value("30.Zeile3"), "X*");
}

TEST_F(FormatTest, TextFileValuesKeepTheirLine) {
    engine.TextFileMode = true;
    db::Table& f = *dm->TFormulare;
    f.edit();
    f.fieldByName("PosZusammenhalten").setValue(2);
    f.post();
    set("Zeile3", QStringLiteral("Zoll \"A\"\r\nneu"));
    // Quotes are doubled and the line break becomes one space, so the value can't break its line
    // of the text file.
    EXPECT_EQ(value("30.Zeile3"), "Zoll \"\"A\"\" neu");
    f.edit();
    f.fieldByName("TabText3").setValue(QStringLiteral("'"));
    f.post();
    // Once TabText3 holds a character, it takes the place of each quote instead of the doubling.
    EXPECT_EQ(value("30.Zeile3"), "Zoll 'A' neu");
    // A probe compares the value itself.
    EXPECT_EQ(value("30.Zeile3", false, true), "");
}

struct PositionCase {
    const char* command;
    int x;
    Alignment alignment;
};

TEST_F(FormatTest, PositionsCountFromTheMarginsTheOriginAndTheTabStops) {
    // An uneven cursor position, so that a result counted from the cursor can't be taken for one
    // counted from the margin or the origin.
    engine.CursorX = 777;
    const int left = engine.LeftMargin;
    const int width = state.page.printableWidth;
    const int origin = -state.page.physOffsetX;
    // Small "x" counts from the left margin or a tab stop, and "X" with a plain number from the
    // origin. A sign after "X" counts from the cursor. Numbers are in tenfold dots: "X+5" gives
    // 777 + 50 = 827, and "X30,5" gives 305 from the origin.
    const PositionCase cases[] = {
        {"x", left, Alignment::Left},
        {"x3", left + 400, Alignment::Left},
        {"x3+5", left + 450, Alignment::Left},
        {"xR3-5", left + 350, Alignment::Right},
        {"xx", left + width, Alignment::Right},
        {"xD0", left, Alignment::Decimal},
        {"X", 777, Alignment::Left},
        {"X+5", 827, Alignment::Left},
        {"XR120", origin + 1200, Alignment::Right},
        {"XC100", origin + 1000, Alignment::Centre},
        {"X30,5", origin + 305, Alignment::Left},
    };
    for (const PositionCase& c : cases) {
        // The position calls leave the alignment in the shared state, so it is reset before each
        // case.
        state.out.alignment = Alignment::Left;
        FormText text(state, values.run());
        const QString command = QString::fromLatin1(c.command);
        const int x =
            command.startsWith(u'x') ? text.TabPosition(command) : text.XPosition(command);
        EXPECT_EQ(x, c.x) << c.command;
        EXPECT_EQ(state.out.alignment, c.alignment) << c.command;
    }
    FormText text(state, values.run());
    engine.CursorY = 500;
    EXPECT_EQ(text.YPosition("Y+3"), 530);
    // "YM" does not move the line: it returns the cursor's 500 and leaves the minimum in
    // pendingMinY.
    EXPECT_EQ(text.YPosition("YM20"), 500);
    EXPECT_EQ(state.out.pendingMinY, 200 - state.page.physOffsetY);
    text.SetClipWidth("40");
    EXPECT_EQ(state.out.clipWidth, 400);
    // A width given as a position counts from the cursor, so "X+12" is 120 wide wherever the
    // cursor stands.
    text.SetClipWidth("X+12");
    EXPECT_EQ(state.out.clipWidth, 120);
    dialogs.expectMatch(ui::MessageKind::Error, QRegularExpression("^Fehler in Tab\n"));
    text.TabPosition("xQ");
    EXPECT_FALSE(engine.Running);
}

// A tab stop inside flowing text: the line goes on at the stop and its wrapped lines start
// there too, as a numbered paragraph wants; without a stop the lines start at the left.
TEST_F(FormatTest, ATabInsideFlowingTextIndentsTheParagraphsLines) {
    const int left = engine.LeftMargin;
    const struct {
        const char* text;
        QStringList lines;  // "x text" in drawing order
    } cases[] = {
        {"1.{1}aaaa bbbb cccc dddd eeee ffff",
         {QStringLiteral("%1 1.").arg(left),
          QStringLiteral("%1 aaaa bbbb cccc dddd").arg(left + 100),
          QStringLiteral("%1 eeee ffff").arg(left + 100)}},
        {"aaaa bbbb cccc dddd eeee ffff gggg",
         {QStringLiteral("%1 aaaa bbbb cccc dddd eeee ffff").arg(left),
          QStringLiteral("%1 gggg").arg(left)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh document for each case, so that page 0 holds this case's items alone.
        device.finish(print::FinishMode::Discard);
        device.start(QStringLiteral("Test"), false);
        engine.CursorX = left;
        engine.CursorY = engine.TopMargin + 100;
        engine.PageDirty = true;  // the page is open: no header comes first
        TabSet& tabs = state.tabs();
        // The command "{1}" in the text means this first entry, index 0.
        tabs.stops[0] = TabStop{left + 100, Alignment::Left};
        tabs.count = 1;
        // The width of 300 counts from the start of the text. The stop takes 100 of it, so 20
        // characters fit and the line breaks after "dddd"; without the stop 30 fit, and it breaks
        // after "ffff".
        FormText(state, values.run()).PrintFlowText(QString::fromUtf8(c.text), 300);
        QStringList drawn;
        for (const print::PageItem& item : device.pages().at(0).items)
            if (const auto* t = std::get_if<print::TextItem>(&item))
                drawn << QStringLiteral("%1 %2").arg(t->baseline.x()).arg(t->text);
        EXPECT_EQ(drawn, c.lines);
    }
}

}  // namespace
}  // namespace vx::test
