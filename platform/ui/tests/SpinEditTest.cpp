/*
 * Checks the number edit TSpinEditPlus and the alignment of TAlignEdit. The edit's text may be out
 * of range or no number at all for a while: value() turns it into a limited number on reading, and
 * losing the focus writes that number back into the text. Stepping and typing are tested through
 * simulated input, and a real window is shown where the focus matters.
 */
#include "platform/ui/AlignEdit.h"
#include "platform/ui/SpinEditPlus.h"
#include "testsupport/Typing.h"

#include <gtest/gtest.h>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using vx::ui::TAlignEdit;
using vx::ui::TSpinEditPlus;

// Equal limits mean no limit, whatever their value: with 7 and 7, a value of 3 stays 3. With
// differing limits the text itself is already corrected by setValue().
TEST(SpinEditPlus, ValueIsLimitedOnlyWhenTheLimitsDiffer) {
    struct Case {
        int min, max, given, shown;
    };
    const std::vector<Case> cases = {
        {1, 999, 0, 1},       {1, 999, 1000, 999},    {1, 999, 500, 500},
        {0, 0, -5000, -5000}, {0, 0, 123456, 123456}, {7, 7, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " given " << c.given);
        TSpinEditPlus e;
        e.setMinValue(c.min);
        e.setMaxValue(c.max);
        e.setValue(c.given);
        EXPECT_EQ(e.text(), QString::number(c.shown));
        EXPECT_EQ(e.value(), c.shown);
    }
}

TEST(SpinEditPlus, TextsThatAreNoNumberReadZeroAndTypedValuesAreLimitedWhenRead) {
    TSpinEditPlus e;
    EXPECT_EQ(e.text(), "0");
    for (const char* text : {"", "  ", "abc", "1,5", "12x"}) {
        e.setText(text);
        EXPECT_EQ(e.value(), 0) << text;
    }
    // a value typed out of range never leaves the edit unlimited, even before the focus moves
    e.setMinValue(1);
    e.setMaxValue(999);
    e.setText("5000");
    EXPECT_EQ(e.value(), 999);
    // An empty text reads as 0, and the limits then apply to that 0, so the result is 1.
    e.setText("");
    EXPECT_EQ(e.value(), 1);
}

TEST(SpinEditPlus, ButtonsAndArrowKeysStepAndRepeatAfter400ThenEvery100) {
    TSpinEditPlus e;
    e.setIncrement(5);
    e.setMinValue(0);
    e.setMaxValue(12);
    for (QToolButton* b : {e.upButton(), e.downButton()}) {
        EXPECT_TRUE(b->autoRepeat());
        EXPECT_EQ(b->autoRepeatDelay(), 400);
        EXPECT_EQ(b->autoRepeatInterval(), 100);
    }
    // From 0 the steps of 5 give 5 and 10, and the third stops at 12 instead of 15. Downwards it
    // goes 7, 2 and then 0 instead of -3, so the values need not stay multiples of the step.
    e.upButton()->click();
    EXPECT_EQ(e.value(), 5);
    vx::test::press(&e, Qt::Key_Up);
    vx::test::press(&e, Qt::Key_Up);
    EXPECT_EQ(e.value(), 12);
    vx::test::press(&e, Qt::Key_Down);
    EXPECT_EQ(e.value(), 7);
    e.downButton()->click();
    e.downButton()->click();
    EXPECT_EQ(e.value(), 0);

    // Read-only blocks the buttons and the arrow keys as well as typing.
    e.setReadOnly(true);
    e.upButton()->click();
    vx::test::press(&e, Qt::Key_Up);
    EXPECT_EQ(e.value(), 0);
}

TEST(SpinEditPlus, TypingAcceptsOnlyWholeNumberCharacters) {
    struct Case {
        bool editorEnabled;
        QString typed;
        QString result;
    };
    // Characters are filtered one at a time, without regard to the whole text: "-4+" passes
    // although it is no number, and "1,5" loses its comma and becomes 15.
    const std::vector<Case> cases = {
        {true, "12a3", "123"}, {true, "-4+", "-4+"}, {true, "1,5", "15"},
        {true, "ä7", "7"},     {false, "12", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        TSpinEditPlus e;
        // A new edit shows "0", which would otherwise stand beside the typed characters.
        e.clear();
        e.setEditorEnabled(c.editorEnabled);
        vx::test::type(&e, c.typed);
        EXPECT_EQ(e.text(), c.result);
    }
    TSpinEditPlus locked;
    locked.setText("42");
    // With the editor disabled the keyboard can neither add nor delete, while setText() above
    // still works.
    locked.setEditorEnabled(false);
    locked.setCursorPosition(2);
    vx::test::press(&locked, Qt::Key_Backspace);
    EXPECT_EQ(locked.text(), "42");
}

TEST(SpinEditPlus, LeavingWritesTheLimitedValueBack) {
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    auto* e = new TSpinEditPlus;
    e->setMinValue(1);
    e->setMaxValue(999);
    auto* other = new QPushButton("x");
    layout->addWidget(e);
    layout->addWidget(other);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Focus events need an active window; without them the value would not be written back.
    w.activateWindow();
    e->setFocus();
    e->setText("5000");
    other->setFocus();
    EXPECT_EQ(e->text(), "999");
    // Set while the other widget has the focus. Passing through the edit must leave a value within
    // the limits as it is.
    e->setText("7");
    e->setFocus();
    other->setFocus();
    EXPECT_EQ(e->text(), "7");
}

TEST(SpinEditPlus, EnterReachesTheDefaultButtonWithTheLimitedValue) {
    QDialog d;
    auto* layout = new QVBoxLayout(&d);
    auto* e = new TSpinEditPlus;
    e->setMinValue(1);
    e->setMaxValue(999);
    auto* ok = new QPushButton("OK");
    ok->setDefault(true);
    layout->addWidget(e);
    layout->addWidget(ok);
    // -1 lies outside the limits, so it would show that the button was never clicked.
    int seen = -1;
    QObject::connect(ok, &QPushButton::clicked, [&] { seen = e->value(); });
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    e->setFocus();
    e->setText("5000");
    // Return triggers the default button while the edit still holds the focus, so the button's
    // handler must get 999 without the edit having been left first.
    vx::test::press(e, Qt::Key_Return);
    EXPECT_EQ(seen, 999);
}

// The property sets the horizontal flag of the underlying edit's alignment; the flags are tested
// with & because vertical ones may be set as well.
TEST(AlignEdit, AlignmentFollowsTheProperty) {
    TAlignEdit e;
    EXPECT_EQ(e.textAlignment(), TAlignEdit::eaLeft);
    e.setTextAlignment(TAlignEdit::eaRight);
    EXPECT_TRUE(e.alignment() & Qt::AlignRight);
    e.setTextAlignment(TAlignEdit::eaCenter);
    EXPECT_TRUE(e.alignment() & Qt::AlignHCenter);
}
