/*
 * Exercises the behaviour of the master lists on the salutations form: the save question on
 * closing, taking a row, keyboard commands, read-only rights, stored height and the full selection
 * through AnredeWaehlen. The fixture stores two rows, and most tests show a form directly, while
 * the selection tests let a scripted callback play the modal window. Parameterised tables hold the
 * combinations, one row per case with its expected outcome. Dialogs are queued before the action
 * that raises them, in the order in which they appear.
 */
#include "shell/lists/tests/ListFixture.h"

#include "platform/os/UserRegistry.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "shell/lists/Picker.h"
#include "shell/lists/forms/TFormAnreden.h"
#include "shell/lists/forms/Waehlen.h"
#include "testsupport/Controls.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/Typing.h"

#include <QToolButton>

using vx::db::State;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

// Starts each test with the rows FR ("Frau") and HR ("Herr") and the cursor on the first row. HR
// also serves as the existing key for the duplicate tests.
class ListFormTest : public vx::test::ListFixture {
protected:
    ListFormTest() {
        add(*dm->TAnreden, {{"IDa", "FR"}, {"Anrede", "Frau"}});
        add(*dm->TAnreden, {{"IDa", "HR"}, {"Anrede", "Herr"}});
        dm->TAnreden->first();
    }

    // A shown list in the given mode.
    std::unique_ptr<TFormAnreden> shown(bool takeMode) {
        // The mode is set before show, so the window already appears with the matching take
        // action.
        auto f = std::make_unique<TFormAnreden>();
        f->setTakeMode(takeMode);
        f->show();
        return f;
    }

    QString stored(const QString& key) {
        const QVariantList v =
            dm->TAnreden->lookup(QStringLiteral("IDa"), {key}, QStringLiteral("Anrede"));
        return v.isEmpty() ? QStringLiteral("<none>") : v.first().toString();
    }
};

// None means that no question may appear at all, unlike Cancel, which answers one.
enum class Answer { None, Yes, No, Cancel };

// One way of closing the form: the table state before it, whether something was changed, the
// answer given, and what must remain. The two stored texts are compared only if the table ends in
// Browse; rows that stay in edit or insert leave them empty.
struct SaveCase {
    const char* name;
    State state;
    bool modified;
    Answer answer;
    bool postFails;
    bool closes;
    State after;
    const char* frStored;   // Anrede of FR afterwards
    const char* newStored;  // Anrede of the new key NE afterwards
};

// The fixture already derives from the test base class, so the parameter is added through
// WithParamInterface.
class SaveQuestionTest : public ListFormTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveQuestionTest, ClosingAsksAndDecides) {
    const SaveCase& c = GetParam();
    auto form = shown(false);
    vx::db::Table& t = *dm->TAnreden;
    // Put on FR on purpose, because the edit cases change this row and frStored is read from it.
    ASSERT_TRUE(t.locate(QStringLiteral("IDa"), {QStringLiteral("FR")}));
    if (c.state == State::Edit) {
        t.edit();
        if (c.modified)
            t.fieldByName(QStringLiteral("Anrede")).setValue(QStringLiteral("Frau Dr."));
    } else if (c.state == State::Insert) {
        t.insert();
        if (c.modified) {
            // "HR" already exists, so the post is refused as a duplicate; "NE" is free and gets
            // stored.
            t.fieldByName(QStringLiteral("IDa"))
                .setValue(c.postFails ? QStringLiteral("HR") : QStringLiteral("NE"));
            t.fieldByName(QStringLiteral("Anrede")).setValue(QStringLiteral("Neu"));
        }
    }
    // The wording depends on the state. In Browse the value is not used, since no question is
    // queued there.
    const QString question = c.state == State::Edit ? QStringLiteral("Änderung speichern?")
                                                    : QStringLiteral("Neue Anredeform speichern?");
    const DialogResult answer = c.answer == Answer::Yes  ? DialogResult::Yes
                                : c.answer == Answer::No ? DialogResult::No
                                                         : DialogResult::Cancel;
    if (c.answer != Answer::None)
        dialogs.expect(MessageKind::Confirmation, question, answer);
    // Queued after the question because it follows from it: the form asks, Yes tries to post, and
    // the post then fails.
    if (c.postFails)
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("Es existiert bereits ein Eintrag mit dieser Kennung!"));

    form->close();

    // A refused post or a Cancel must keep the window open, so the entered data is not lost.
    EXPECT_EQ(form->isVisible(), !c.closes);
    EXPECT_EQ(t.state(), c.after);
    // Skipped while a record is still open, because then nothing has been decided about storing
    // it.
    if (t.state() == State::Browse) {
        EXPECT_EQ(stored(QStringLiteral("FR")), QString::fromUtf8(c.frStored));
        EXPECT_EQ(stored(QStringLiteral("NE")), QString::fromUtf8(c.newStored));
    }
    // Ends an edit or insert that the form rightly kept, so the table is not left with an open
    // record at teardown.
    if (t.state() != State::Browse)
        t.cancel();
}

// Unchanged records close without a question and without leaving a row behind. In
// "InsertYesPostFails" the key HR is refused, so the window stays and the table remains in Insert;
// "InsertYes" with NE closes and stores "Neu".
INSTANTIATE_TEST_SUITE_P(
    Table, SaveQuestionTest,
    ::testing::Values(SaveCase{"Browse", State::Browse, false, Answer::None, false, true,
                               State::Browse, "Frau", "<none>"},
                      SaveCase{"EditUnchanged", State::Edit, false, Answer::None, false, true,
                               State::Browse, "Frau", "<none>"},
                      SaveCase{"InsertUnchanged", State::Insert, false, Answer::None, false, true,
                               State::Browse, "Frau", "<none>"},
                      SaveCase{"EditYes", State::Edit, true, Answer::Yes, false, true,
                               State::Browse, "Frau Dr.", "<none>"},
                      SaveCase{"EditNo", State::Edit, true, Answer::No, false, true, State::Browse,
                               "Frau", "<none>"},
                      SaveCase{"EditCancel", State::Edit, true, Answer::Cancel, false, false,
                               State::Edit, "", ""},
                      SaveCase{"InsertYes", State::Insert, true, Answer::Yes, false, true,
                               State::Browse, "Frau", "Neu"},
                      SaveCase{"InsertYesPostFails", State::Insert, true, Answer::Yes, true, false,
                               State::Insert, "", ""},
                      SaveCase{"InsertNo", State::Insert, true, Answer::No, false, true,
                               State::Browse, "Frau", "<none>"},
                      SaveCase{"InsertCancel", State::Insert, true, Answer::Cancel, false, false,
                               State::Insert, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListFormTest, EscCancelsAnUnchangedEditFirstAndClosesSecond) {
    auto form = shown(false);
    dm->TAnreden->edit();
    // The first Esc only ends the edit, as nothing was changed and nothing has to be asked. The
    // second finds the table in Browse and closes the window.
    vx::test::pressInWindow(form.get(), Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(dm->TAnreden->state(), State::Browse);
    vx::test::pressInWindow(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(ListFormTest, EscWithChangesAsksAndStaysOpenWhateverTheAnswer) {
    auto form = shown(false);
    dm->TAnreden->edit();
    dm->TAnreden->fieldByName(QStringLiteral("Anrede")).setValue(QStringLiteral("Frl."));
    // Yes posts the change, so FR becomes "Frl." and the table returns to Browse. Unlike closing
    // the window, Esc leaves the list open afterwards.
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Änderung speichern?"),
                   DialogResult::Yes);
    vx::test::pressInWindow(form.get(), Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(dm->TAnreden->state(), State::Browse);
    EXPECT_EQ(stored(QStringLiteral("FR")), QStringLiteral("Frl."));
}

enum class Gesture { DoubleClick, Enter };

// result is the key expected in TakeResult; an empty text means that the gesture took nothing.
struct TakeCase {
    const char* name;
    bool takeMode;
    Gesture gesture;
    bool closes;
    const char* result;
};

class TakeModeTest : public ListFormTest, public ::testing::WithParamInterface<TakeCase> {};

TEST_P(TakeModeTest, OnlyTakeModeTakesTheRow) {
    const TakeCase& c = GetParam();
    // TakeResult is static and outlives a form, so an old value is planted here to show that
    // opening the list clears it.
    TFormAnreden::TakeResult = QStringLiteral("stale");
    auto form = shown(c.takeMode);
    EXPECT_TRUE(TFormAnreden::TakeResult.isEmpty());  // emptied on show
    EXPECT_EQ(form->takeAction()->isVisible(), c.takeMode);
    // Moves off the first row, so that "HR" in the result proves that the current row was taken.
    ASSERT_TRUE(dm->TAnreden->locate(QStringLiteral("IDa"), {QStringLiteral("HR")}));
    // Emits the grid's signal directly, which needs no mouse position; Enter goes through the
    // window as a real key.
    if (c.gesture == Gesture::DoubleClick)
        Q_EMIT form->DBGrid->doubleClicked(form->DBGrid->currentIndex());
    else
        vx::test::pressInWindow(form.get(), Qt::Key_Return);
    EXPECT_EQ(form->isVisible(), !c.closes);
    EXPECT_EQ(TFormAnreden::TakeResult, QString::fromLatin1(c.result));
}

// Both gestures do nothing in global mode: the window stays and the result is empty. In take mode
// each of them takes HR and closes.
INSTANTIATE_TEST_SUITE_P(
    Table, TakeModeTest,
    ::testing::Values(TakeCase{"GlobalDoubleClick", false, Gesture::DoubleClick, false, ""},
                      TakeCase{"GlobalEnter", false, Gesture::Enter, false, ""},
                      TakeCase{"TakeDoubleClick", true, Gesture::DoubleClick, true, "HR"},
                      TakeCase{"TakeEnter", true, Gesture::Enter, true, "HR"}),
    [](const auto& info) { return std::string(info.param.name); });

// Taking a row that is still being inserted has to post it first, otherwise the caller would
// receive a key that is not stored.
TEST_F(ListFormTest, TakeInInsertPostsFirstAndARefusedPostTakesNothing) {
    auto form = shown(true);
    vx::db::Table& t = *dm->TAnreden;
    t.insert();
    t.fieldByName(QStringLiteral("IDa")).setValue(QStringLiteral("HR"));
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Es existiert bereits ein Eintrag mit dieser Kennung!"));
    // The duplicate "HR" is refused, so the window stays, the result stays empty and the new row
    // remains in Insert.
    form->ToolButtonTake->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(TFormAnreden::TakeResult.isEmpty());
    EXPECT_EQ(t.state(), State::Insert);

    // The same open row gets a free key. The second click posts it, hands over "DR" and closes the
    // window.
    t.fieldByName(QStringLiteral("IDa")).setValue(QStringLiteral("DR"));
    form->ToolButtonTake->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(TFormAnreden::TakeResult, QStringLiteral("DR"));
    EXPECT_EQ(t.state(), State::Browse);
}

TEST_F(ListFormTest, InsertKeyPutsTheFocusOnTheKeyEdit) {
    auto form = shown(false);
    form->activateWindow();
    vx::test::pressInWindow(form.get(), Qt::Key_F2);
    EXPECT_EQ(dm->TAnreden->state(), State::Insert);
    // The user can type the key right after F2. focusWidget names the child that has or would get
    // the focus within this window.
    EXPECT_EQ(form->focusWidget(), static_cast<QWidget*>(form->EditKennung));
    dm->TAnreden->cancel();
}

TEST_F(ListFormTest, EnterSavesTheRecordBeingEditedAndARefusalKeepsIt) {
    auto form = shown(false);
    form->activateWindow();
    vx::test::pressInWindow(form.get(), Qt::Key_F2);
    ASSERT_EQ(dm->TAnreden->state(), State::Insert);
    // Without its key the row is refused, and stays for the user to mend.
    dialogs.expect(MessageKind::Error, QStringLiteral("Geben Sie eine Kennung ein!"));
    // With a record open, Enter means save and not take. The missing key is refused and the row
    // stays in Insert.
    vx::test::pressInWindow(form.get(), Qt::Key_Return);
    EXPECT_EQ(dm->TAnreden->state(), State::Insert);
    vx::test::type(form->EditKennung, "NE");
    // With "NE" typed in, the same key now posts the row; the window stays open because saving
    // does not close a list.
    vx::test::pressInWindow(form.get(), Qt::Key_Return);
    EXPECT_EQ(dm->TAnreden->state(), State::Browse);
    EXPECT_NE(stored("NE"), "<none>");
    EXPECT_TRUE(form->isVisible());
}

// What an employee may do: whether the edit buttons are shown, and the table state after F2
// (insert) and F8 (edit).
struct RightsCase {
    const char* name;
    bool readOnly;
    bool buttonsShown;
    State afterF2, afterF8;
};

class ReadOnlyTest : public ListFormTest, public ::testing::WithParamInterface<RightsCase> {};

TEST_P(ReadOnlyTest, ReadOnlyEmployeesOnlyBrowse) {
    const RightsCase& c = GetParam();
    // The login comes before the form is built, so the form is shown under these rights.
    login(1, true, c.readOnly);
    auto form = shown(false);
    for (auto b :
         {vx::ui::DbNavigator::Insert, vx::ui::DbNavigator::Delete, vx::ui::DbNavigator::Edit})
        EXPECT_EQ(form->DBNavigator->button(b)->isVisible(), c.buttonsShown);
    vx::test::pressInWindow(form.get(), Qt::Key_F2);
    EXPECT_EQ(dm->TAnreden->state(), c.afterF2);
    // Returns to Browse, so the state after F8 is not one left over from F2.
    dm->TAnreden->cancel();
    vx::test::pressInWindow(form.get(), Qt::Key_F8);
    EXPECT_EQ(dm->TAnreden->state(), c.afterF8);
    dm->TAnreden->cancel();
    // Only an employee with write rights gets as far as the question, and it is answered with No.
    // For the read-only case no dialog is queued, so both cases must end with two records.
    if (!c.readOnly)
        dialogs.expect(MessageKind::Warning,
                       QStringLiteral("Wollen Sie diese Anredeform wirklich löschen?"),
                       DialogResult::No);
    vx::test::pressInWindow(form.get(), Qt::Key_F7);
    EXPECT_EQ(dm->TAnreden->recordCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadOnlyTest,
    ::testing::Values(RightsCase{"Normal", false, true, State::Insert, State::Edit},
                      RightsCase{"ReadOnly", true, false, State::Browse, State::Browse}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListFormTest, HeightIsKeptAndWidthIsFixed) {
    int width = 0;
    {
        auto form = shown(false);
        // An equal minimum and maximum fix the width, while the height stays free for the user.
        EXPECT_EQ(form->minimumWidth(), form->maximumWidth());
        width = form->width();
        // The height is set well above the minimum, so a restored value can be told from the
        // default one.
        form->resize(form->width(), form->minimumHeight() + 120);
        form->close();
    }
    // The height is stored under "FormAnreden", without the leading T of the class name.
    EXPECT_GT(vx::os::userRegistry()->value(QStringLiteral("FormAnreden")).toInt(), 0);
    auto again = std::make_unique<TFormAnreden>();
    // Read before show, so the new window is compared with what the first one left behind. The
    // stored number is the reference here, not the height requested above.
    const int expected = vx::os::userRegistry()->value(QStringLiteral("FormAnreden")).toInt();
    again->show();
    EXPECT_EQ(again->height(), expected);
    EXPECT_EQ(again->width(), width);
}

// The picker pattern: the list opens in take mode only for an edited caller, and its choice
// reaches the caller's field only then.
class SelectionTest : public ListFormTest {
protected:
    // Runs a callback in place of a modal window, found by the form's class name, so the calls
    // below return without user input.
    vx::test::ScriptedWindows windows;
};

TEST_F(SelectionTest, ChosenKeyReachesTheEditedCaller) {
    QString caption;
    // Plays the user: goes to HR and clicks the take button. The caption is copied out because the
    // form may be gone when the call has returned.
    windows.onModal(QStringLiteral("TFormAnreden"), [&](vx::ui::Form& f) {
        auto& list = static_cast<TFormAnreden&>(f);
        caption = f.windowTitle();
        EXPECT_TRUE(list.takeAction()->isVisible());
        EXPECT_TRUE(list.table()->locate(QStringLiteral("IDa"), {QStringLiteral("HR")}));
        list.ToolButtonTake->click();
        return f.modalResult();
    });
    vx::db::Table& caller = *dm->TLaender;
    // Leaves the caller in insert, so isEditing yields true and the list opens in take mode.
    caller.append();
    caller.fieldByName(QStringLiteral("IDa")).setValue(QStringLiteral("D"));
    AnredeWaehlen(nullptr, vx::shell::isEditing(caller));
    EXPECT_EQ(caption, QStringLiteral("Anredeform auswählen"));
    EXPECT_EQ(TFormAnreden::TakeResult, QStringLiteral("HR"));
    // The helper writes whatever key it is given, so a salutation key lands in WaehrungIDa here;
    // only the transfer itself is tested.
    EXPECT_TRUE(vx::shell::uebernehmeAuswahl(caller, QStringLiteral("WaehrungIDa"),
                                             TFormAnreden::TakeResult));
    EXPECT_EQ(caller.fieldByName(QStringLiteral("WaehrungIDa")).asString(), QStringLiteral("HR"));
    caller.cancel();
}

TEST_F(SelectionTest, ClosingWithoutTakingLeavesTheCallerAlone) {
    QString caption;
    windows.onModal(QStringLiteral("TFormAnreden"), [&](vx::ui::Form& f) {
        caption = f.windowTitle();
        EXPECT_FALSE(static_cast<TFormAnreden&>(f).takeAction()->isVisible());
        f.close();
        return DialogResult::Cancel;
    });
    vx::db::Table& caller = *dm->TLaender;
    caller.append();
    caller.fieldByName(QStringLiteral("IDa")).setValue(QStringLiteral("XX"));
    caller.fieldByName(QStringLiteral("WaehrungIDa")).setValue(QStringLiteral("EUR"));
    // After the post the caller is in Browse, so the list opens in global mode: no take action and
    // the maintenance caption.
    caller.post();
    AnredeWaehlen(nullptr, vx::shell::isEditing(caller));
    EXPECT_EQ(caption, QStringLiteral("Anredeformen"));
    EXPECT_TRUE(TFormAnreden::TakeResult.isEmpty());
    // Refused with the caller in Browse and an empty result.
    EXPECT_FALSE(vx::shell::uebernehmeAuswahl(caller, QStringLiteral("WaehrungIDa"),
                                              TFormAnreden::TakeResult));
    // With the caller now in edit, only the empty result is left as a reason to refuse, and "EUR"
    // must not be overwritten by it.
    caller.edit();
    EXPECT_FALSE(vx::shell::uebernehmeAuswahl(caller, QStringLiteral("WaehrungIDa"),
                                              TFormAnreden::TakeResult));
    EXPECT_EQ(caller.fieldByName(QStringLiteral("WaehrungIDa")).asString(), QStringLiteral("EUR"));
    caller.cancel();
}

TEST_F(SelectionTest, AnOpenListIsNotOpenedTwice) {
    int runs = 0;
    windows.onModal(QStringLiteral("TFormAnreden"), [&](vx::ui::Form& f) {
        ++runs;
        // Matched by its beginning only, since the message goes on after this sentence.
        dialogs.expectMatch(MessageKind::Information,
                            QRegularExpression(QStringLiteral("^Sie arbeiten gerade im gewünschten "
                                                              "Formular!")));
        // Called while the first window is still running, so the routine meets its own holder in
        // use. It must show the message and return without a second modal run, which would raise
        // the counter to 2.
        AnredeWaehlen(nullptr, false);
        return f.modalResult();
    });
    AnredeWaehlen(nullptr, false);
    EXPECT_EQ(runs, 1);
}

}  // namespace
