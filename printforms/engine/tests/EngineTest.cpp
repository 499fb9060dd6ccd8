/*
 * Checks the error report of a run and the table flags. The report cases start from a running
 * state with presets, let scripted dialogs give the answer, and compare the shown text, the return
 * value and the state left behind. The flag test needs no dialogs.
 */
#include "printforms/engine/EngineState.h"
#include "printforms/engine/FormularError.h"
#include "printforms/engine/RunState.h"
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace vx::printforms;
using vx::test::ScriptedDialogs;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

// The presets differ from their defaults, so a reset by a stopped run can be told from values that
// were never touched.
EngineState runningState() {
    EngineState state;
    state.Running = true;
    state.PendingPrinterSlot = 3;
    state.PendingOrientationFlip = true;
    return state;
}

}  // namespace

TEST(FormularError, ReportTextAndWhetherTheRunGoesOn) {
    struct Case {
        const char* message;
        const char* context;
        const char* line;
        bool stop;
        DialogResult answer;  // for an asking report
        const char* shown;
        bool goesOn;
    };
    // Empty parts leave no blank line behind, and the exclamation mark is added even to "Fertig!".
    // The Yes and No rows differ in outcome: No keeps the run going, Yes ends it.
    const Case cases[] = {
        {"Unbekanntes Kommando", "d", "Zeile 4: {d}", true, DialogResult::Ok,
         "Unbekanntes Kommando!\n\"d\"\nZeile 4: {d}", false},
        {"Zu viele Bereiche (max. 20)", "", "", true, DialogResult::Ok,
         "Zu viele Bereiche (max. 20)!", false},
        {"Fertig!", "", "", true, DialogResult::Ok, "Fertig!!", false},
        {"Memo im Memo verboten", "Text", "", false, DialogResult::No,
         "Memo im Memo verboten!\n\"Text\"\nAbbrechen ?", true},
        {"Memo im Memo verboten", "", "Init Zeile 2: x", false, DialogResult::Yes,
         "Memo im Memo verboten!\nInit Zeile 2: x\nAbbrechen ?", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EngineState state = runningState();
        state.LineDescription = QString::fromUtf8(c.line);
        ScriptedDialogs dialogs;
        // The expectation must be set before the call, which shows its dialog at once.
        dialogs.expect(MessageKind::Error, QString::fromUtf8(c.shown), c.answer);
        EXPECT_EQ(FormularError(state, QString::fromUtf8(c.message), QString::fromUtf8(c.context),
                                c.stop),
                  c.goesOn);
        EXPECT_EQ(state.Running, c.goesOn);
        // A run that goes on keeps its presets, 3 and true; an ended one has them back at 0 and
        // false.
        EXPECT_EQ(state.PendingPrinterSlot, c.goesOn ? 3 : 0);
        EXPECT_EQ(state.PendingOrientationFlip, c.goesOn);
        // Only the asking report offers a choice, so the buttons are compared for that kind alone.
        if (!c.stop) {
            ASSERT_EQ(dialogs.transcript().size(), 1u);
            EXPECT_EQ(dialogs.transcript()[0].buttons,
                      (QList<DialogResult>{DialogResult::Yes, DialogResult::No}));
        }
    }
}

TEST(RunState, MarksOnlyTableNumbersItCovers) {
    RunState run;
    // The values sit on both edges of the range: 0 and 130 are its ends, -1 and 131 lie just
    // outside. 25 is valid but left unmarked, which shows that marking 24 does not spill over.
    for (int n : {-1, 0, 24, 130, 131})
        run.markUsed(n);
    EXPECT_TRUE(run.used(0));
    EXPECT_TRUE(run.used(24));
    EXPECT_TRUE(run.used(130));
    EXPECT_FALSE(run.used(131));
    EXPECT_FALSE(run.used(-1));
    EXPECT_FALSE(run.used(25));
    EXPECT_EQ(RunState().OperationWord, "Druck");
}
