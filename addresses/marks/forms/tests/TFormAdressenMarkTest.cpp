#include "addresses/marks/TDatenModulMark.h"
#include "addresses/marks/forms/TFormAdressenMark.h"
#include "addresses/tests/AddressFixture.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Three marked addresses and the mark list over them.
class TFormAdressenMarkTest : public vx::test::AddressFixture {
protected:
    TFormAdressenMarkTest() {
        marks = std::make_unique<vx::addresses::TDatenModulMark>(*dm, false);
        marks->PrepareMarkTable();
        marks->OpenMarkTable();
        for (const char* name : {"Zander", "Adler", "Meise"}) {
            const int id = saveAddress({{"Name1", QString::fromUtf8(name)},
                                        {"MatchCode", QString::fromUtf8(name).toUpper()}});
            ids.push_back(id);
            EXPECT_TRUE(marks->MarkierungSetzen(id, 0));
        }
        form = std::make_unique<vx::addresses::TFormAdressenMark>(*marks);
    }
    ~TFormAdressenMarkTest() override {
        form.reset();
        marks.reset();
    }
    QString current() { return marks->TMark().fieldByName(QStringLiteral("Name")).asString(); }

    std::unique_ptr<vx::addresses::TDatenModulMark> marks;
    std::unique_ptr<vx::addresses::TFormAdressenMark> form;
    std::vector<int> ids;
};

TEST_F(TFormAdressenMarkTest, OpensInMatchCodeOrderWithTheCount) {
    EXPECT_EQ(current(), QStringLiteral("Adler"));
    EXPECT_EQ(form->StatusBar->currentMessage(), QStringLiteral("3 Datensätze"));
    form->ComboBoxIndex->setCurrentIndex(4);
    form->ComboBoxIndexChange();
    marks->TMark().first();
    EXPECT_EQ(current(), QStringLiteral("Zander"));
}

TEST_F(TFormAdressenMarkTest, RemovingAsksUntilToldNotToAndRestores) {
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Markierung entfernen?"),
                   DialogResult::Cancel);
    QTest::keyClick(form.get(), Qt::Key_F3);
    EXPECT_EQ(marks->count(), 3);
    EXPECT_FALSE(form->ButtonUnremove->isVisibleTo(form.get()));
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Markierung entfernen?"),
                   DialogResult::YesToAll);
    QTest::keyClick(form.get(), Qt::Key_F3);
    // No more questions.
    form->ButtonRemoveClick();
    EXPECT_EQ(marks->count(), 1);
    EXPECT_EQ(form->StatusBar->currentMessage(), QStringLiteral("1 Datensätze"));
    EXPECT_TRUE(form->ButtonUnremove->isVisibleTo(form.get()));
    ASSERT_EQ(form->PopupMenuUnremove->actions().size(), 2);
    EXPECT_TRUE(form->PopupMenuUnremove->actions()[1]->text().endsWith(QStringLiteral("Adler")));
    form->PopupMenuUnremove->actions()[1]->trigger();
    EXPECT_EQ(marks->count(), 2);
    EXPECT_EQ(marks->addressMark(ids[1]), 1);
    EXPECT_EQ(form->PopupMenuUnremove->actions().size(), 1);
}

TEST_F(TFormAdressenMarkTest, RestoringAVanishedAddressKeepsTheEntry) {
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Markierung entfernen?"),
                   DialogResult::Yes);
    form->ButtonRemoveClick();  // Adler
    ASSERT_TRUE(adressen().locate(QStringLiteral("ID"), {ids[1]}));
    adressen().deleteRecord();
    form->MenuUnremoveClick(0);
    EXPECT_EQ(marks->count(), 2);
    EXPECT_EQ(form->removed().entries().size(), 1u);
}

}  // namespace
