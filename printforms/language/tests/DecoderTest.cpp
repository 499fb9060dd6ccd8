/*
 * Runs single form lines through the command decoder and checks what is printed, how far the
 * cursor moves, which requests stay pending and which messages appear. Text outside braces prints,
 * while a command in braces changes the state that later text on the line uses. A reported fault
 * stops the run, so its message is registered before the line is run. Each run begins again at the
 * top margin, which lets tables of cases share one fixture object.
 */
#include "printforms/language/tests/FormFixture.h"

using namespace vx::test;
using vx::ui::MessageKind;

namespace {

class DecoderTest : public FormFixture {};

}  // namespace

TEST_F(DecoderTest, CommandsAndBracesReportTheirFaults) {
    struct Case {
        const char* line;
        QStringList printed;
        const char* message;  // empty: the run goes on
    };
    // "{0}" already sets the first stop, so eight "{+}" fill the nine places and the ninth is
    // refused.
    const QString nine = QStringLiteral("{0}") + QStringLiteral("{+}").repeated(9);
    // A message consists of the reason, the offending command in quotes and the whole line with
    // its number. Text before the fault is already out, as the "x" of "x{B" shows, while text
    // behind it no longer prints. In "{0}{+}{3}" only two stops exist, so the third cannot be
    // reached.
    const Case cases[] = {
        {"{ Anmerkung}Text", {"Text"}, ""},
        {"{B1}fett", {}, "Der Befehl \"B\" erwartet keine Parameter!\n\"B1\"\nZeile 1: {B1}fett"},
        {"{d}", {}, "Unbekanntes Kommando!\n\"d\"\nZeile 1: {d}"},
        {"x{B", {"x"}, "Nicht geschlossene Funktionsklammer \"{}\"!\n\"x{B\"\nZeile 1: x{B"},
        {"B}", {}, "Ungeöffnete Funktionsklammer \"{}\"!\n\"B}\"\nZeile 1: B}"},
        {"{0}{+}{3}", {}, "Kein 3. temporärer Tab-Stops definiert!\n\"3\"\nZeile 1: {0}{+}{3}"},
        {"{S1x}",
         {},
         "\"1x\" ist kein gültiger Integerwert\nFehler in Kommando!\n\"S1x\"\n"
         "Zeile 1: {S1x}"},
        {"{H1}",
         {},
         "Einziger möglicher Parameter für den Befehl \"H\" ist \"X\"!\n\"H1\"\n"
         "Zeile 1: {H1}"},
        {"{FArial;Q}", {}, "Unbekannter Parameter für Schriftart!\n\"Q\"\nZeile 1: {FArial;Q}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        if (*c.message)
            dialogs.expect(MessageKind::Error, QString::fromUtf8(c.message));
        runLines({QString::fromUtf8(c.line)});
        EXPECT_EQ(texts(), c.printed);
        EXPECT_EQ(engine.Running, !*c.message);
    }
    dialogs.expect(MessageKind::Error,
                   "Maximal 9 temporäre Tab-Stops erlaubt!\n\"+\"\nZeile 1: " + nine);
    runLines({nine});
    EXPECT_FALSE(engine.Running);
    EXPECT_EQ(state.tabs().count, 9);
}

TEST_F(DecoderTest, ACommandWithParametersItMustNotHaveStillActs) {
    dialogs.expect(MessageKind::Error,
                   "Der Befehl \"B\" erwartet keine Parameter!\n\"B1\"\n"
                   "Zeile 1: {B1}");
    runLines({"{B1}"});
    // The report does not keep the command from taking effect: the font is bold although the run
    // has stopped.
    EXPECT_TRUE(state.font.bold());
}

TEST_F(DecoderTest, ValuePrefixesDecideWhetherTheLinePrints) {
    struct Case {
        const char* prefix;
        const char* street;
        QStringList printed;
        int feed;
    };
    // "N" prints the line when its value is set and otherwise drops it without a feed. "E" and "e"
    // never print the value; they only decide about the feed, "E" feeding when it is empty and "e"
    // when it is set. 40 dots are one line.
    const Case cases[] = {
        {"N", "", {}, 0},  {"N", "Hauptstr. 1", {"Hauptstr. 1"}, 40},
        {"E", "", {}, 40}, {"E", "Hauptstr. 1", {}, 0},
        {"e", "", {}, 0},  {"e", "Hauptstr. 1", {}, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefix) + c.street);
        values.values["Strasse"] = QString::fromUtf8(c.street);
        runLines({QStringLiteral("{%1}{VStrasse}").arg(c.prefix)});
        EXPECT_EQ(texts(), c.printed);
        EXPECT_EQ(engine.CursorY - engine.TopMargin, c.feed);
    }
    dialogs.expect(MessageKind::Error,
                   "In einer mit {N} beginnenden Zeile darf kein Locate stehen!\n\"VL10\"\n"
                   "Zeile 1: {N}{VL10}");
    runLines({"{N}{VL10}"});
    EXPECT_FALSE(engine.Running);
    // The locate is refused before it reaches the resolver, so no record has been moved.
    EXPECT_TRUE(values.located.isEmpty());
}

TEST_F(DecoderTest, APrinterChangeIsRequestedForTheNextPage) {
    struct Case {
        int slot;
        const char* command;
        int pending;
        bool flip;
        bool refused;
    };
    // A change to the slot in use is no change, so "{@1}" on slot 1 leaves nothing pending. The
    // number behind the comma is a condition: "{@3,2}" asks for slot 3 only when the last slot was
    // 2. A bare "{@}" keeps the slot and flips the orientation. On slot 9 the request for 3 is
    // dropped without a message, whereas 10 is out of range and reported.
    const Case cases[] = {
        {1, "{@0}", 0, false, false},   {1, "{@1}", 0, false, false},
        {1, "{@3}", 3, false, false},   {1, "{@3,2}", 0, false, false},
        {2, "{@3,2}", 3, false, false}, {1, "{@}", 1, true, false},
        {9, "{@3}", 0, false, false},   {1, "{@10}", 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        if (c.refused)
            dialogs.expect(MessageKind::Error,
                           QStringLiteral("Ungültiger Wert für Druckerwechsel (zulässige Werte "
                                          "1-9)!\n\"@10\"\nZeile 1: ") +
                               c.command);
        load({QString::fromUtf8(c.command)});
        // The fields are set between load and print, and the pending ones are cleared because an
        // earlier case may have left a request in them.
        engine.LastSlot = c.slot;
        engine.PendingPrinterSlot = 0;
        engine.PendingOrientationFlip = false;
        in.areas().PrintBereich(1);
        EXPECT_EQ(engine.PendingPrinterSlot, c.pending);
        EXPECT_EQ(engine.PendingOrientationFlip, c.flip);
    }
    runLines({"{@+}"});
    EXPECT_TRUE(engine.KeepJobOpen);
}

TEST_F(DecoderTest, TextFilesRunOnlyTheirCommandsAndNumberCategories) {
    engine.TextFileMode = true;
    values.values["Name"] = "Meier";
    // In a text file the font commands vanish without effect, and even "{d}", unknown on a printed
    // page, just leaves an empty line. The semicolon between the braces is ordinary text.
    runLines({"{B}{VName}{U};{F;H3}x", "{d}"});
    EXPECT_EQ(output.lines, (QStringList{"Meier;x", ""}));
    EXPECT_FALSE(state.font.bold());

    for (int typ : {24, 31}) {
        SCOPED_TRACE(typ);
        state.form.typ = typ;
        output.lines.clear();
        // The number runs on within a line and across lines, and starts at 1 again with the next
        // run.
        runLines({"{#};{#}", "{#}"});
        EXPECT_EQ(output.lines, (QStringList{"1;2", "3"}));
    }
}

TEST_F(DecoderTest, AnOwnFontTakesItsHeightInMillimetres) {
    // The family is left out before the first semicolon, so the form's own font name is used.
    runLines({"{F;H10;B;I;A900}"});
    EXPECT_EQ(state.font.family(), state.form.fontName);
    EXPECT_TRUE(state.font.bold());
    EXPECT_TRUE(state.font.italic());
    EXPECT_EQ(state.fontAngle, 900);
    // The fake font's cell is 40 dots whatever its size, so 100 dots scale the pixels.
    EXPECT_EQ(state.font.pixelSize(), 250);
    runLines({"{F;H10}{f}"});
    EXPECT_FALSE(state.ownFont);
    // Qt reports -1 when a font's size is not given in pixels, so the form's font is back and not
    // the scaled one.
    EXPECT_EQ(state.font.pixelSize(), -1);
}

// The angle of an own font turns the text it prints; releasing the font prints level again.
TEST_F(DecoderTest, AnOwnFontsAnglePrintsTurnedText) {
    // "Quer" follows on the same line as "Hoch", which shows that "{f}" takes the angle back at
    // once. The second line checks that a negative angle keeps its sign.
    runLines({"{F;H4;A900}Hoch{f}Quer", "{F;H4;A-450}Schräg"});
    std::vector<std::pair<QString, int>> got;
    for (const auto& item : device.pages().at(0).items)
        if (const auto* t = std::get_if<vx::print::TextItem>(&item))
            got.emplace_back(t->text, t->angle);
    EXPECT_EQ(got, (std::vector<std::pair<QString, int>>{
                       {"Hoch", 900}, {"Quer", 0}, {QString::fromUtf8("Schräg"), -450}}));
}

TEST_F(DecoderTest, ABandFillsOnceAndEndsUnderCapture) {
    runLines({"{C%red}Text"});
    int rects = 0;
    for (const auto& item : device.pages().at(0).items)
        if (const auto* r = std::get_if<vx::print::RectItem>(&item)) {
            ++rects;
            // The band runs from x 50 over 1900 dots and is one line of 40 dots high, however
            // short the text is.
            EXPECT_EQ(r->rect, QRect(50, 20, 1900, 40));
        }
    EXPECT_EQ(rects, 1);
    EXPECT_EQ(texts(), QStringList{"Text"});

    // Under "{h}" the line's text goes into an information message instead of onto the page, and
    // the run goes on.
    dialogs.expect(MessageKind::Information, "Text");
    runLines({"{h}{C%red}Text"});
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_TRUE(engine.Running);
}

TEST_F(DecoderTest, FlowingTextTakesTheRestOfTheLine) {
    runLines({"Anfang {q50}Rest {B} der Zeile"});
    EXPECT_EQ(texts(), QStringList{"Anfang "});
    // 50 mm arrive as 500 dots. Everything behind the command is handed over unread, "{B}"
    // included, so the text layer has to deal with the commands in it.
    EXPECT_EQ(text.flowed, QStringList{"500:Rest {B} der Zeile"});
}

// The width is a real number of millimetres; a fraction is not rounded away.
TEST_F(DecoderTest, FlowingTextKeepsAFractionOfAMillimetre) {
    runLines({"{q12.5}Rest", "{q0.4}Schmal"});
    // Read as whole millimetres the widths would be 120 and 0 dots.
    EXPECT_EQ(text.flowed, (QStringList{"125:Rest", "4:Schmal"}));
}
