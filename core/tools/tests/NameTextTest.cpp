/*
 * Checks what is made from a comma-separated name: its four parts, the joined form, a salutation
 * filled from a template, and a match code of twelve characters. The match code tests also depend
 * on a switch in ToolsGlobals and on scripted answers to a confirmation, both held ready by their
 * fixture.
 */
#include "core/tools/NameText.h"
#include "core/tools/ToolsGlobals.h"
#include "core/tools/tests/QtPrinters.h"
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace vx::core;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

// The fourth part is put in front when joining, as "sen." shows. A semicolon stands for a comma
// inside a part, so "Meier;Schulze" is one part and comes out as "Meier,Schulze". An empty part
// keeps its position: in "Müller, , Dr." the title is still part 3, and joining leaves no double
// blank.
TEST(NameText, PartsAndJoining) {
    struct Case {
        const char* text;
        const char* joined;
        const char* parts[4];
    };
    const Case cases[] = {
        {"Müller, Hans", "Müller Hans", {"Müller", "Hans", "", ""}},
        {"Müller, Hans, Dr., sen.", "sen. Müller Hans Dr.", {"Müller", "Hans", "Dr.", "sen."}},
        {"Meier;Schulze, Anna", "Meier,Schulze Anna", {"Meier,Schulze", "Anna", "", ""}},
        {"  Firma GmbH  ", "Firma GmbH", {"Firma GmbH", "", "", ""}},
        {"Müller, , Dr.", "Müller Dr.", {"Müller", "", "Dr.", ""}},
        {"Müller, Hans, , Prof.", "Prof. Müller Hans", {"Müller", "Hans", "", "Prof."}},
        {"", "", {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JoinNameList(c.text), c.joined) << c.text;
        EXPECT_EQ(NameListPart1(c.text), c.parts[0]) << c.text;
        EXPECT_EQ(NameListPart2(c.text), c.parts[1]) << c.text;
        EXPECT_EQ(NameListPart3(c.text), c.parts[2]) << c.text;
        EXPECT_EQ(NameListPart4(c.text), c.parts[3]) << c.text;
    }
}

// #N stands for the first part, #V for the second and #T for the third. An empty part takes a
// blank with it, so "Herr #T #N" without a title gives "Herr Müller" with one blank. Inserted text
// is not searched for placeholders again.
TEST(NameText, Placeholders) {
    struct Case {
        const char* name;
        const char* templ;
        const char* expected;
    };
    const Case cases[] = {
        {"Müller, Hans", "Sehr geehrter Herr #T #N", "Sehr geehrter Herr Müller"},
        {"Müller, Hans, Dr.", "Sehr geehrter Herr #T #N", "Sehr geehrter Herr Dr. Müller"},
        {"Müller, Hans", "Hallo #V #N,", "Hallo Hans Müller,"},
        {"Müller, Hans", "#Z#N", "Müller"},
        {"Müller, Hans", "Herr #x#N", "Herr Müller"},  // unknown letter: placeholder only
        {"Müller, Hans", "Herr #n", "Herr "},          // lower case is unknown too
        {"Müller, Hans", "Ende #", "Ende "},
        {"A#N, B", "#N #V", "A#N B"},  // a "#" inside a name stays
        {"Müller", "Kein Platzhalter", "Kein Platzhalter"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FillNamePlaceholders(c.name, c.templ), c.expected) << c.templ;
}

class MatchCodeTest : public ::testing::Test {
protected:
    // The globals outlive a test, so VornameInMatchCode would otherwise carry over into the next
    // one.
    void TearDown() override { toolsGlobals() = ToolsGlobals{}; }
    vx::test::ScriptedDialogs dialogs;
};

// Name, place and first name fill four characters each, padded with blanks so that every block
// keeps its position. The first name comes from behind the comma of the first name field,
// otherwise from the second field. Words ending in a dot are skipped there: "Dr. med. Anna
// Schmidt" gives "ANNA". Ordinary upper-casing would turn "ß" into "SS" and "MAß " into "MASS".
TEST_F(MatchCodeTest, ThreeBlocksOfFourInUpperCase) {
    struct Case {
        bool firstName;
        const char* name1;
        const char* name2;
        const char* ort;
        const char* code;
    };
    const Case cases[] = {
        {false, "Schreinerei Holz", "", "Bonn", "SCHRBONN    "},
        {false, "Maß GmbH", "", "Köln", "MAß KÖLN    "},  // ß stays one character
        {false, "Öl", "", "Ulm", "ÖL  ULM     "},
        {true, "Müller, Hans", "", "Bonn", "MÜLLBONNHANS"},
        {true, "Müller,   Jo", "", "Bonn", "MÜLLBONNJO  "},
        {true, "Praxis", "Dr. med. Anna Schmidt", "Bonn", "PRAXBONNANNA"},
        {true, "Praxis", "  ..Peter Pan", "Bonn", "PRAXBONNPETE"},
        {true, "Praxis", "Dr.", "Bonn", "PRAXBONN    "},
        {true, "Praxis", "   ", "Bonn", "PRAXBONN    "},
        {true, "Praxis", "Ed", "Bonn", "PRAXBONNED  "},
    };
    for (const Case& c : cases) {
        toolsGlobals().VornameInMatchCode = c.firstName;
        EXPECT_EQ(BuildMatchCode(c.name1, c.name2, c.ort, false, ""), c.code) << c.name1;
    }
}

// Filling an empty code or an empty block, or building the same block again, asks nothing; a
// question is raised only when a filled block would change.
TEST_F(MatchCodeTest, ChangingAFilledBlockIsConfirmed) {
    EXPECT_EQ(BuildMatchCode("Schmidt", "", "Bonn", true, ""), "SCHMBONN    ");
    EXPECT_EQ(BuildMatchCode("Schmidt", "", "Bonn", true, "SCHM        "), "SCHMBONN    ");
    EXPECT_EQ(BuildMatchCode("Schmidt", "", "Bonn", true, "SCHMBONN    "), "SCHMBONN    ");
    // The answers are used in order: No keeps "BONN" in the first call below, Yes lets the second
    // one write "KÖLN".
    dialogs.expect(MessageKind::Confirmation, "MatchCode ändern", DialogResult::No)
        .expect(MessageKind::Confirmation, "MatchCode ändern", DialogResult::Yes);
    EXPECT_EQ(BuildMatchCode("Schmidt", "", "Köln", true, "SCHMBONN    "), "SCHMBONN    ");
    EXPECT_EQ(BuildMatchCode("Schmidt", "", "Köln", true, "SCHMBONN    "), "SCHMKÖLN    ");
}

}  // namespace
