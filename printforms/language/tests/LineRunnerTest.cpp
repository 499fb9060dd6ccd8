/*
 * Checks how the lines of a form are run: comments, branches, loops, the sort block, text modules,
 * jumps, table loops and the messages for faulty forms. Most tests put a short form through
 * runLines() and compare the drawn texts. For a fault, the expected message box is scripted before
 * the run, and engine.Running must be false afterwards. Tables of cases reuse one fixture, so what
 * a case changes must be set again for the next one.
 */
#include "printforms/language/tests/FormFixture.h"

using namespace vx::test;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

class LineRunnerTest : public FormFixture {};

}  // namespace

// A comment starts at the first "//" wherever it stands, even inside a web address. The blank
// before it is kept, while blanks at the start of the line are dropped. A line that holds nothing
// but a comment takes no height, whereas an empty line still moves the cursor by one line of 40
// dots.
TEST_F(LineRunnerTest, CommentsCutTheLineAndACommentLinePrintsNothing) {
    struct Case {
        const char* line;
        QStringList printed;
        int feed;  // dots the baseline moved
    };
    const Case cases[] = {
        {"Preis // netto", {"Preis "}, 40},
        {"Preis //netto", {"Preis"}, 40},
        {"   siehe http://x.de", {"siehe http:"}, 40},
        {"// nur ein Kommentar", {}, 0},
        {"", {}, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        runLines({QString::fromUtf8(c.line)});
        EXPECT_EQ(texts(), c.printed);
        EXPECT_EQ(engine.CursorY - engine.TopMargin, c.feed);
    }
}

// "|" with a condition is a further branch and "|" alone the last resort. With "nein" and "ja" the
// form skips A, prints B and passes over C, though C has no condition of its own. "Ende" shows
// that normal printing goes on after the block.
TEST_F(LineRunnerTest, OnlyTheFirstTrueBranchRuns) {
    struct Case {
        const char* first;
        const char* second;
        const char* printed;
    };
    const Case cases[] = {
        {"ja", "ja", "A"},
        {"nein", "ja", "B"},
        {"nein", "nein", "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed);
        runLines({QStringLiteral("[") + c.first, "A", QStringLiteral("|") + c.second, "B", "|",
                  "C", "]", "Ende"});
        EXPECT_EQ(texts(), (QStringList{c.printed, "Ende"}));
    }
}

// The first question lies inside a block that is not taken and must not open a box; just one box
// is scripted. In the second, {VName} is replaced before the box opens and "|" becomes a line
// break. The answer Yes then acts like a true condition.
TEST_F(LineRunnerTest, AQuestionIsAskedOnlyOnAnActiveLevelWithItsVariables) {
    values.values["Name"] = "Meier";
    dialogs.expect(MessageKind::Confirmation, "Kunde Meier\nwirklich?", DialogResult::Yes);
    runLines({"[nein", "[@Nie gefragt", "X", "]", "]", "[@Kunde {VName}|wirklich?", "Ja", "]"});
    EXPECT_EQ(texts(), QStringList{"Ja"});
    EXPECT_TRUE(engine.Running);
}

// The missing "]" is noticed when the area ends, so the message names the last line that ran, not
// the line of the "[".
TEST_F(LineRunnerTest, AnOpenBlockAtTheAreaEndStopsTheRun) {
    dialogs.expect(MessageKind::Error,
                   "Nicht abgeschlossene Bedingung!\n\"Bereich 1\"\nZeile 2: X");
    runLines({"[ja", "X"});
    EXPECT_FALSE(engine.Running);
}

TEST_F(LineRunnerTest, ALoopRunsItsBodyAtMost201Times) {
    dialogs.expect(MessageKind::Error,
                   "Eine Schleife darf maximal 200 Wiederholungen machen!\nZeile 3: ]");
    conditions.remaining["immer"] = 1000;
    runLines({"[[immer", "X{n}", "]"});
    EXPECT_EQ(texts().size(), 201);
    EXPECT_FALSE(engine.Running);
}

TEST_F(LineRunnerTest, ALoopCountsOnItsOwnLineAndRefusesAnotherInside) {
    // Three true answers give three passes; the fourth evaluation is false and the run goes on
    // behind the "]".
    conditions.remaining["dreimal"] = 3;
    runLines({"[[dreimal", "X{n}", "]", "Ende"});
    EXPECT_EQ(texts(), (QStringList{"X", "X", "X", "Ende"}));

    dialogs.expect(MessageKind::Error,
                   "Schleifen können nicht ineinander verschachtelt werden!\n\"[[ja\"\n"
                   "Zeile 2: [[ja");
    runLines({"[[ja", "[[ja", "]", "]"});
    EXPECT_FALSE(engine.Running);
}

TEST_F(LineRunnerTest, TheSortBlockStandsFirstInTheThirdAreaOfAList) {
    struct Case {
        int typ;
        QStringList form;
        const char* message;  // empty: collecting
    };
    const QStringList areas{"{W}", "{W}"};
    const Case cases[] = {
        {3, areas + QStringList{"x", "[#", "]"},
         "Die Sortierfunktion muß in der ersten Zeile eines Bereiches stehen!\nZeile 4: [#"},
        {3, areas + QStringList{"x", "{W}", "[#", "]"},
         "Die Sortierfunktion kann nur im dritten Bereich verwendet werden!\nZeile 5: [#"},
        {1, areas + QStringList{"[#", "]"},
         "Die Sortierfunktion kann nur für folgende Formular-Typen verwendet werden in:\n"
         "Listen (3), Reporte (20), Artikel-Umsatz (23), Umsatz & Erlös (30)!\nZeile 3: [#"},
        {3, areas + QStringList{"[ja", "[#", "]", "]"},
         "Die Sortierfunktion kann nicht innerhalb von Bedingungen verwendet werden!\n"
         "Zeile 4: [#"},
        {3, areas + QStringList{"[#", "|Meier", "]"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        state.form.typ = c.typ;
        if (*c.message)
            dialogs.expect(MessageKind::Error, QString::fromUtf8(c.message));
        load(c.form);
        // Starts at the third area, since the first two are empty, and ends early once a message
        // has stopped the run.
        for (int area = 3; area <= engine.AreaCount && engine.Running; ++area)
            in.areas().PrintBereich(area);
        EXPECT_EQ(engine.Running, !*c.message);
        if (!*c.message) {
            EXPECT_EQ(state.sort, SortState::Collecting);
            EXPECT_EQ(state.minSortKey, "Meier");
        }
        // Set back by hand so that collecting does not carry over into another case.
        state.sort = SortState::None;
    }
}

// Neither the module nor the jump mark exists. In a taken branch both would stop the run; here
// they must not even be looked up.
TEST_F(LineRunnerTest, AnUntakenBranchLooksNoModuleOrJumpUp) {
    runLines({"[nein", "{TFehlt}", "{JFehlt}", "]", "Ende"});
    EXPECT_EQ(texts(), QStringList{"Ende"});
    EXPECT_TRUE(engine.Running);
}

// Bold set inside the module ends with it, unless the reference carries ",X", which lets the
// module's font stay in force for the lines that follow.
TEST_F(LineRunnerTest, ATextModuleRunsItsLinesAndLoopsWithinThem) {
    modules.modules["Gruss"] = "{B}Hallo\n[[zweimal\nM{n}\n]";
    conditions.remaining["zweimal"] = 2;
    runLines({"{TGruss}", "Ende"});
    EXPECT_EQ(texts(), (QStringList{"Hallo", "M", "M", "Ende"}));
    EXPECT_FALSE(state.font.bold());

    // With 0 the loop body is skipped, so the second run is about the font alone.
    conditions.remaining["zweimal"] = 0;
    runLines({"{TGruss,X}"});
    EXPECT_TRUE(state.font.bold());
}

// For a module inside a module, the message quotes the inner reference {TGruss} but names the line
// of the form that called the outer one, {TInnen}.
TEST_F(LineRunnerTest, TextModuleReferencesReportTheirFaults) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"{TGruss,Y}", "Ungültiger Parameter für Textbaustein!\n\"{TGruss,Y}\"\nZeile 1: {TGruss,Y}"},
        {"{TFehlt}", "Textbaustein \"Fehlt\" nicht gefunden!\nZeile 1: {TFehlt}"},
        {"{T}", "Unzureichende Angaben für Textbaustein!\n\"{T}\"\nZeile 1: {T}"},
        {"{TInnen}", "Textbausteine in Textbausteinen nicht zulässig!\n\"{TGruss}\"\n"
                     "Zeile 1: {TInnen}"},
    };
    modules.modules["Gruss"] = "Hallo";
    modules.modules["Innen"] = "{TGruss}";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        dialogs.expect(MessageKind::Error, QString::fromUtf8(c.message));
        runLines({QString::fromUtf8(c.line)});
        EXPECT_FALSE(engine.Running);
    }
}

// A module whose own text is not for every language prints its translation into the
// document's (or for address forms the address's) language, when that is not the client's.
TEST_F(LineRunnerTest, TextModulesPrintInTheLanguageOfTheRecord) {
    struct Case {
        int typ;
        const char* documentLanguage;
        const char* addressLanguage;
        bool multilingual;
        bool translated;
        const char* printed;
        bool box;
    };
    // Types 1, 5, 9 and 17 go by the document's language, type 2 by the address's, and type 3 by
    // neither. There is no falling back from one to the other: type 1 with an empty document
    // language and "F" for the address prints the client's own text. A missing translation prints
    // that text too, after an information box, and the run goes on.
    const Case cases[] = {
        {1, "E", "", false, true, "Hello", false},
        {1, "E", "", false, false, "Hallo", true},
        {1, "D", "", false, true, "Hallo", false},
        {1, "E", "", true, true, "Hallo", false},
        {1, "", "F", false, true, "Hallo", false},
        {5, "E", "", false, true, "Hello", false},
        {9, "E", "", false, true, "Hello", false},
        {17, "E", "", false, true, "Hello", false},
        {2, "F", "E", false, true, "Hello", false},
        {2, "E", "", false, true, "Hallo", false},
        {3, "E", "E", false, true, "Hallo", false},
    };
    modules.modules["Gruss"] = "Hallo";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typ << " " << c.documentLanguage << "/"
                                        << c.addressLanguage << " " << c.multilingual << " "
                                        << c.translated);
        state.form.typ = c.typ;
        values.values["30.SpracheIDa"] = QString::fromUtf8(c.documentLanguage);
        values.values["10.SpracheIDa"] = QString::fromUtf8(c.addressLanguage);
        modules.singleLanguage.clear();
        if (!c.multilingual)
            modules.singleLanguage.insert("Gruss");
        modules.translations.clear();
        if (c.translated)
            modules.translations["Gruss/E"] = "Hello";
        if (c.box)
            dialogs.expect(MessageKind::Information,
                           "Zum Formular-Textbaustein \"Gruss\" ist kein Text für Sprache \"E\" "
                           "hinterlegt!");
        // The counter runs on through all cases, so the difference is compared. The language is
        // read once even if the module turns out to be multilingual.
        const int probes = values.probes;
        runLines({"{TGruss}"});
        EXPECT_EQ(texts(), QStringList{QString::fromUtf8(c.printed)});
        EXPECT_TRUE(engine.Running);
        EXPECT_EQ(values.probes - probes, c.typ == 3 ? 0 : 1)
            << "the language is read as a probe, without effects";
    }
}

TEST_F(LineRunnerTest, AJumpRunsTheLinesBetweenItsMarks) {
    // Block a runs once in place and again through {Ja}, which gives A twice. The empty block b
    // shows that a jump with no lines between its marks is allowed.
    runLines({"{J+a}", "A{n}", "{J-a}", "{J+b}", "{J-b}", "{Jb}", "{Ja}", "Ende"});
    EXPECT_EQ(texts(), (QStringList{"A", "A", "Ende"}));
    EXPECT_TRUE(engine.Running);

    struct Case {
        QStringList form;
        const char* message;
    };
    // Faults of the marks themselves are reported without a line. Where a block contains a
    // forbidden jump or mark, the message names that inner line, 5 or 2, and not the line of {Jc}.
    const Case cases[] = {
        {{"{Jc}"}, "Sprungmarke \"c\" nicht definiert!"},
        {{"{J-c}", "{Jc}"}, "Sprung-Anfangsmarke \"{J+c}\" nicht gefunden!"},
        {{"{J-c}", "{J+c}", "{Jc}"}, "Sprungmarken \"{J+c}\" und \"{J-c}\" vertauscht!"},
        {{"{J+a}", "A", "{J-a}", "{J+c}", "{Ja}", "{J-c}", "{Jc}"},
         "Innerhalb eines Sprung-Blocks dürfen keine anderen Sprünge aufgerufen werden!\n"
         "Zeile 5: {Ja}"},
        {{"{J+c}", "{J+d}", "{J-c}", "{Jc}"},
         "Innerhalb eines Sprung-Blocks dürfen keine weiteren Sprungmarken gesetzt werden!\n"
         "Zeile 2: {J+d}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        dialogs.expect(MessageKind::Error, QString::fromUtf8(c.message));
        runLines(c.form);
        EXPECT_FALSE(engine.Running);
    }
}

// Table 19 has three records: the first line prints their numbers and the second its else text for
// each, because "nein" is false. Table 20 has none and takes no height at all, which leaves 3 + 3
// + 1 = 7 lines of 40 dots.
TEST_F(LineRunnerTest, ATableLoopPrintsEachRecordOrItsElseText) {
    tables.records[19] = 3;
    runLines({"{w19}{VNr}", "{w19[nein]}x|sonst", "{w20}nie", "Ende"});
    EXPECT_EQ(texts(), (QStringList{"1", "2", "3", "sonst", "sonst", "sonst", "Ende"}));
    EXPECT_EQ(engine.CursorY - engine.TopMargin, 7 * 40);
    // After the loops no table may be left as the current one.
    EXPECT_EQ(run.CurrentTableNumber, -1);

    dialogs.expect(MessageKind::Error,
                   "Fehler in Wiederholungszeile, Bedingung nicht abgeschlossen ']'!\n"
                   "\"{w19[ja}x\"\nZeile 1: {w19[ja}x");
    runLines({"{w19[ja}x"});
}

// The box starts with the text of the exception and adds line and token. The exception ends the
// run instead of leaving the interpreter, and what was drawn before it stays.
TEST_F(LineRunnerTest, AnExceptionNamesTheLineOfItsText) {
    dialogs.expect(MessageKind::Error,
                   "kaputt\nFehler beim Interpretieren der Zeile 2!\n\"[boom\"\nZeile 2: [boom");
    runLines({"A", "[boom", "]"});
    EXPECT_FALSE(engine.Running);
    EXPECT_EQ(texts(), QStringList{"A"});
}
