#include "platform/ui/DbEdit.h"
#include "platform/ui/EditColours.h"
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace vx::ui;

namespace {

QColor textOf(const QWidget* w) {
    return w->palette().color(QPalette::Text);
}

struct ColourFixture : testing::Test {
    const QColor red{200, 0, 0};
    const QColor standard = QApplication::palette().color(QPalette::Text);
    void TearDown() override {
        setEditModeColor({});
        setBrowseFontColor({});
    }
};

template <class T>
T* add(QWidget* parent, const QString& name, int tag = 0) {
    auto* w = new T;
    w->setParent(parent);
    w->setObjectName(name);
    w->setProperty("tag", tag);
    return w;
}

}  // namespace

TEST_F(ColourFixture, FormsColourEditsExceptNecAndTaggedPlainControls) {
    QWidget form;
    auto* edit = add<QLineEdit>(&form, "EditName");
    auto* tagged = add<QLineEdit>(&form, "EditTagged", NoEditColourTag);
    auto* taggedCombo = add<QComboBox>(&form, "ComboBoxTagged", NoEditColourTag);
    auto* memo = add<QPlainTextEdit>(&form, "MemoNotiz", NoEditColourTag);
    auto* nec = add<QLineEdit>(&form, "NECEditSuche");
    auto* db = add<vx::ui::DbEdit>(&form, "DBEditOrt", NoEditColourTag);
    auto* label = add<QLabel>(&form, "LabelX");
    const QColor labelBefore = label->palette().color(QPalette::Text);

    // start values: equal colours change nothing
    colorEditControls(&form, true);
    EXPECT_EQ(textOf(edit), standard);

    setEditModeColor(red);
    colorEditControls(&form, true);
    EXPECT_EQ(textOf(edit), red);
    EXPECT_EQ(textOf(tagged), standard);
    EXPECT_EQ(taggedCombo->palette().color(QPalette::Text), standard);
    EXPECT_EQ(textOf(memo), red);  // memos ignore the tag
    EXPECT_EQ(textOf(db), red);    // data-aware controls ignore it too
    EXPECT_EQ(textOf(nec), standard);
    EXPECT_EQ(label->palette().color(QPalette::Text), labelBefore);

    colorEditControls(&form, false);
    EXPECT_EQ(textOf(edit), standard);
    EXPECT_EQ(textOf(db), standard);
}

TEST_F(ColourFixture, GroupBoxesColourTheirOwnChildrenAndKeepOwnColoursOfBoundEdits) {
    const QColor blue{0, 0, 220};
    QGroupBox group;
    auto* edit = add<QLineEdit>(&group, "EditA", NoEditColourTag);
    auto* db = add<vx::ui::DbEdit>(&group, "DBEditB");
    auto* ownColour = add<vx::ui::DbEdit>(&group, "DBEditC");
    QPalette p = ownColour->palette();
    p.setColor(QPalette::Text, blue);
    ownColour->setPalette(p);
    auto* nested = new QWidget(&group);
    auto* deep = add<QLineEdit>(nested, "EditDeep");

    setEditModeColor(red);
    colorEditControls(&group, true);
    EXPECT_EQ(textOf(edit), red);  // the tag counts only on forms
    EXPECT_EQ(textOf(db), red);
    EXPECT_EQ(textOf(ownColour), blue);
    EXPECT_EQ(textOf(deep), standard);
}

TEST(SetFieldReadOnly, EditsGetTheInfoColourOtherControlsAreRefused) {
    QLineEdit edit;
    edit.setObjectName("EditKennung");
    setFieldReadOnly(&edit, true);
    EXPECT_TRUE(edit.isReadOnly());
    EXPECT_EQ(edit.focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(edit.palette().color(QPalette::Base),
              QApplication::palette().color(QPalette::ToolTipBase));
    setFieldReadOnly(&edit, false);
    EXPECT_FALSE(edit.isReadOnly());
    EXPECT_EQ(edit.focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(edit.palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));

    vx::test::ScriptedDialogs dialogs;
    dialogs.expect(vx::ui::MessageKind::Error,
                   "Komponente LabelX kann nicht mit SetFieldReadOnly geändert werden!");
    QLabel label;
    label.setObjectName("LabelX");
    setFieldReadOnly(&label, true);
}
