/*
 * Exercises the keyboard handling of a data set and the navigator's buttons against a small
 * address table, with message boxes answered from a script. The fixture supplies the table and its
 * data source; each test fills and opens the table first, then presses keys or clicks buttons and
 * reads back record count, state or field values. Return values matter as well: true tells the
 * caller that the key has been dealt with.
 */
#include "DataFixture.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/TableKeys.h"
#include "testsupport/Controls.h"
#include "testsupport/Typing.h"

#include <QTest>
#include <QToolButton>

using namespace vx::ui;
using vx::db::State;
using vx::test::ScriptedDialogs;

class TableKeysTest : public vx::ui::test::DataFixture {};

TEST_F(TableKeysTest, DeleteAfterTheDoubleQuestionRemovesTheRecordOnlyOnNo) {
    fillAddresses(3);
    addresses->open();
    ScriptedDialogs dialogs;
    // Two presses of F7 use up four answers. The second question is worded the other way round, so
    // Yes, Yes keeps the record and Yes, No deletes it.
    dialogs
        .expect(MessageKind::Warning, "Wollen Sie die Adresse wirklich löschen?", DialogResult::Yes)
        .expect(MessageKind::Confirmation, "Vielleicht noch einmal anders überlegt?",
                DialogResult::Yes)
        .expect(MessageKind::Warning, "Wollen Sie die Adresse wirklich löschen?", DialogResult::Yes)
        .expect(MessageKind::Confirmation, "Vielleicht noch einmal anders überlegt?",
                DialogResult::No);
    EXPECT_TRUE(handleDataSetKey(Qt::Key_F7, Qt::NoModifier, *addresses, true, DefaultKeyOptions,
                                 "die Adresse"));
    EXPECT_EQ(addresses->recordCount(), 3);
    EXPECT_TRUE(handleDataSetKey(Qt::Key_F7, Qt::NoModifier, *addresses, true, DefaultKeyOptions,
                                 "die Adresse"));
    EXPECT_EQ(addresses->recordCount(), 2);
}

TEST_F(TableKeysTest, F2SavesWithTheTextOfTheFocusedEdit) {
    fillAddresses(2);
    addresses->open();
    QWidget w;
    auto* edit = new DbEdit(&w);
    edit->setDataSource(source.get());
    edit->setDataField("Ort");
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    edit->setFocus();
    edit->selectAll();
    vx::test::type(edit, "Köln");
    // Typing alone puts the table into Edit; without that state F2 would have nothing to save and
    // the checks below would prove nothing.
    ASSERT_EQ(addresses->state(), State::Edit);
    EXPECT_TRUE(
        handleDataSetKey(Qt::Key_F2, Qt::NoModifier, *addresses, false, DefaultKeyOptions, "x"));
    EXPECT_EQ(addresses->state(), State::Browse);
    // Reading again after a refresh checks the stored record rather than the values left from
    // editing.
    addresses->refresh();
    EXPECT_EQ(addresses->fieldByName("Ort").asString(), "Köln");
    // Alt+End goes to the last record of a read-only list
    EXPECT_TRUE(handleDataSetKey(Qt::Key_End, Qt::AltModifier, *addresses, false,
                                 KeyOptionNavigateAlt, "x"));
    EXPECT_EQ(addresses->fieldByName("ID").asInteger(), 2);
}

TEST_F(TableKeysTest, TableErrorsAreShownAndTheKeyIsConsumed) {
    fillAddresses(1);
    addresses->open();
    addresses->insert();
    // ID 1 is already taken by the one filled record, so posting this new record fails.
    addresses->fieldByName("ID").setValue(1);
    ScriptedDialogs dialogs;
    dialogs.expectMatch(MessageKind::Error, QRegularExpression("."));
    EXPECT_TRUE(
        handleDataSetKey(Qt::Key_F2, Qt::NoModifier, *addresses, false, DefaultKeyOptions, "x"));
    // The failed save leaves the new record open, so the user's input is not lost; the test itself
    // then has to cancel it.
    EXPECT_EQ(addresses->state(), State::Insert);
    addresses->cancel();
}

TEST_F(TableKeysTest, NavigatorButtonsFollowTheStateAndAct) {
    fillAddresses(3);
    addresses->open();
    DbNavigator nav;
    nav.setDataSource(source.get());
    auto* first = vx::test::ctl<QToolButton>(&nav, "nbFirst");
    auto* next = vx::test::ctl<QToolButton>(&nav, "nbNext");
    auto* post = vx::test::ctl<QToolButton>(&nav, "nbPost");
    auto* del = vx::test::ctl<QToolButton>(&nav, "nbDelete");
    // A button that was not found stops the test here, before a null pointer is used.
    ASSERT_TRUE(first && next && post && del);
    EXPECT_EQ(next->toolTip(), "Nächster Datensatz [Alt+Bild-Runter]");
    // The table stands on the first of three records and is not being edited, so there is nothing
    // before it and nothing to post.
    EXPECT_FALSE(first->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    EXPECT_FALSE(post->isEnabled());
    next->click();
    EXPECT_EQ(addresses->fieldByName("ID").asInteger(), 2);
    EXPECT_TRUE(first->isEnabled());

    int asked = 0;
    nav.beforeAction = [&](DbNavigator::Button b, bool& cancel) {
        ++asked;
        cancel = b == DbNavigator::Delete;
    };
    // The hook cancels before the delete question is asked, so no scripted answer is needed here.
    del->click();
    EXPECT_EQ(addresses->recordCount(), 3);
    nav.beforeAction = nullptr;
    {
        ScriptedDialogs dialogs;
        dialogs.expect(MessageKind::Confirmation, "Datensatz löschen?", DialogResult::No)
            .expect(MessageKind::Confirmation, "Datensatz löschen?", DialogResult::Yes);
        del->click();
        EXPECT_EQ(addresses->recordCount(), 3);
        del->click();
        EXPECT_EQ(addresses->recordCount(), 2);
    }
    // Only the cancelled delete was counted: the click on next came before the hook was set, and
    // the later deletes after it was removed.
    EXPECT_EQ(asked, 1);
    nav.setVisibleButtons(
        {DbNavigator::First, DbNavigator::Prior, DbNavigator::Next, DbNavigator::Last});
    // The navigator is never shown, so isVisible would be false for every button; isHidden tells
    // the ones explicitly hidden apart.
    EXPECT_TRUE(del->isHidden());
    EXPECT_FALSE(next->isHidden());
}
