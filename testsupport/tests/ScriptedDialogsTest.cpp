/*
 * Checks the scripted dialog service from both sides: a script is laid down with the expect calls,
 * then the ordinary dialog helpers are called and meet it. Deviations must show up as test
 * failures, which the tests catch with EXPECT_NONFATAL_FAILURE. Each object installs itself while
 * it lives, so the inner scopes decide which service answers and when leftovers are reported.
 */
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace vx::ui;
using vx::test::ScriptedDialogs;

TEST(ScriptedDialogs, AnswersComeInOrderAndAreRecorded) {
    ScriptedDialogs d;
    // The expectations form one queue across messages, inputs and file choices; the calls below
    // use them up in this order.
    d.expect(MessageKind::Confirmation, "Speichern?", DialogResult::No)
        .expect(MessageKind::Confirmation, "Löschen?", DialogResult::Yes)
        .expectInput("Name:", QString("Grün"))
        .expectFiles({"/tmp/a.csv"});
    EXPECT_EQ(askYesNoCancel("Speichern?"), DialogResult::No);
    EXPECT_TRUE(askYesNo("Löschen?"));
    EXPECT_EQ(dialogs().input({" Eingabe", "Name:", "", false}), QString("Grün"));
    EXPECT_EQ(dialogs().chooseFiles({}), QStringList{"/tmp/a.csv"});
    EXPECT_EQ(d.pending(), 0);
    // Inputs and file choices are recorded as well, hence four entries; the assertion stops the
    // test before the indexing below.
    ASSERT_EQ(d.transcript().size(), 4u);
    EXPECT_EQ(d.transcript()[0].caption, " Bestätigung");
    // Yes, No and Cancel.
    EXPECT_EQ(d.transcript()[0].buttons.size(), 3);
    EXPECT_EQ(d.shownTexts().mid(0, 2), (QStringList{"Speichern?", "Löschen?"}));
}

TEST(ScriptedDialogs, RegexExpectation) {
    ScriptedDialogs d;
    // The anchors make the pattern cover the whole text, not just a part of it.
    d.expectMatch(MessageKind::Error, QRegularExpression("^Tabelle .* fehlt$"));
    showError("Tabelle Adressen fehlt");
}

TEST(ScriptedDialogs, UnexpectedPromptFailsAndAnswersCancel) {
    // The inner EXPECT_EQ must hold: a second failure would break the macro, which accepts exactly
    // one.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs d;
            EXPECT_EQ(askYesNoCancel("Speichern?"), DialogResult::Cancel);
        },
        "unexpected prompt");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs d;
            EXPECT_FALSE(askYesNo("Löschen?"));  // no Cancel button: the last one, No
        },
        "unexpected prompt");
}

TEST(ScriptedDialogs, DifferentTextOrKindFails) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs d;
            d.expect(MessageKind::Confirmation, "Speichern?", DialogResult::Yes);
            askYesNo("Löschen?");
        },
        "where the script expects");
    // The text matches here, so only the kind can cause the failure.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs d;
            d.expect(MessageKind::Information, "Fertig");
            showError("Fertig");
        },
        "where the script expects");
}

TEST(ScriptedDialogs, AnswerThatIsNoButtonFails) {
    // A yes/no box offers no Cancel, so the scripted answer could not have been clicked.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs d;
            d.expect(MessageKind::Confirmation, "Löschen?", DialogResult::Cancel);
            askYesNo("Löschen?");
        },
        "is not a button");
}

TEST(ScriptedDialogs, ExpectationLeftOverFails) {
    // The leftover is reported when d is destroyed, so its whole life must lie within the macro's
    // block.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs d;
            d.expect(MessageKind::Information, "Fertig");
        },
        "never shown");
}

TEST(ScriptedDialogs, RestoresThePreviousServiceWhenDone) {
    DialogService* outer = &dialogs();
    {
        ScriptedDialogs inner;
        EXPECT_EQ(&dialogs(), &inner);
    }
    EXPECT_EQ(&dialogs(), outer);
}
