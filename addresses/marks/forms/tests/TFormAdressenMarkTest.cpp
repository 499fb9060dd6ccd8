/*
 * Exercises the mark list over three marked addresses: order and count, removing and restoring,
 * the contact-marking job and the control file. The form works on the same TDatenModulMark the
 * tests query, so an action on the form can be checked in the mark table as well as in the status
 * bar and menus. The fixture's runner starts with an empty registry, and a test that expects a job
 * registers action 142 itself.
 */
#include "addresses/marks/TDatenModulMark.h"
#include "addresses/marks/forms/TDlgMarkAns.h"
#include "addresses/marks/forms/TFormAdressenMark.h"
#include "addresses/tests/AddressFixture.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "platform/ui/DbGrid.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Three marked addresses and the mark list over them.
class TFormAdressenMarkTest : public vx::test::AddressFixture {
protected:
    TFormAdressenMarkTest() : runner(registry, hooks) {
        marks = std::make_unique<vx::addresses::TDatenModulMark>(*dm, false);
        marks->PrepareMarkTable();
        marks->OpenMarkTable();
        // Saved out of alphabetical order: ids[1] is Adler, who comes first by match code, while a
        // list in order of entry would start with Zander.
        for (const char* name : {"Zander", "Adler", "Meise"}) {
            const int id =
                saveAddress({{"Name1", QString::fromUtf8(name)},
                             {"MatchCode", QString::fromUtf8(name).toUpper()},
                             {"Ort", QString(QStringLiteral("Ort ") + QString::fromUtf8(name))}});
            ids.push_back(id);
            EXPECT_TRUE(marks->MarkierungSetzen(id, 0));
        }
        form = std::make_unique<vx::addresses::TFormAdressenMark>(*marks);
        form->setRunner(&runner);
    }
    ~TFormAdressenMarkTest() override {
        // The form holds a reference to the marks module and so has to go before it.
        form.reset();
        marks.reset();
    }
    // Reads the table the form shows, so it follows the form's current row.
    QString current() { return marks->TMark().fieldByName(QStringLiteral("Name")).asString(); }

    // The runner is built from registry and hooks, so both have to be declared before it; members
    // are constructed in the order of declaration.
    vx::batch::ActionRegistry registry;
    vx::batch::RunnerHooks hooks{[](int) { return true; }, {}, {}};
    vx::batch::BatchRunner runner;
    std::unique_ptr<vx::addresses::TDatenModulMark> marks;
    std::unique_ptr<vx::addresses::TFormAdressenMark> form;
    std::vector<int> ids;
};

TEST_F(TFormAdressenMarkTest, OpensInMatchCodeOrderWithTheCount) {
    EXPECT_EQ(current(), QStringLiteral("Adler"));
    EXPECT_EQ(marks->TMark().fieldByName(QStringLiteral("Ort")).asString(),
              QStringLiteral("Ort Adler"));
    EXPECT_EQ(form->DBGrid->gridLayout().last().fieldName, QStringLiteral("Ort"));
    EXPECT_EQ(form->StatusBar->currentMessage(), QStringLiteral("3 Datensätze"));
    form->ComboBoxIndex->setCurrentIndex(4);
    form->ComboBoxIndexChange();
    // Goes to the top of the new order, wherever the change of index left the cursor.
    marks->TMark().first();
    EXPECT_EQ(current(), QStringLiteral("Zander"));
}

TEST_F(TFormAdressenMarkTest, RemovingAsksUntilToldNotToAndRestores) {
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Markierung entfernen?"),
                   DialogResult::Cancel);
    QTest::keyClick(form.get(), Qt::Key_F3);
    EXPECT_EQ(marks->count(), 3);
    EXPECT_FALSE(form->ButtonUnremove->isVisibleTo(form.get()));
    // YesToAll covers this removal and the later ones of the form: the key and the direct call
    // take the count from 3 to 1 with a single question.
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Markierung entfernen?"),
                   DialogResult::YesToAll);
    QTest::keyClick(form.get(), Qt::Key_F3);
    // No more questions.
    form->ButtonRemoveClick();
    EXPECT_EQ(marks->count(), 1);
    EXPECT_EQ(form->StatusBar->currentMessage(), QStringLiteral("1 Datensätze"));
    EXPECT_TRUE(form->ButtonUnremove->isVisibleTo(form.get()));
    ASSERT_EQ(form->PopupMenuUnremove->actions().size(), 2);
    // Adler was the current row and went first, yet stands at position 1, so the latest removal is
    // on top.
    EXPECT_TRUE(form->PopupMenuUnremove->actions()[1]->text().endsWith(QStringLiteral("Adler")));
    // Restoring sets the mark again and takes the entry out of the menu: marks go from 1 to 2,
    // entries from 2 to 1.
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
    // The address goes while its removed entry still names it, so the mark cannot be set again;
    // the count stays at 2 and the entry is kept.
    adressen().deleteRecord();
    form->MenuUnremoveClick(0);
    EXPECT_EQ(marks->count(), 2);
    EXPECT_EQ(form->removed().entries().size(), 1u);
}

TEST_F(TFormAdressenMarkTest, ContactMarkingRunsTheJobOnTheChoicesAndRecounts) {
    vx::test::ScriptedWindows windows;
    // Plays the user's part in the modal dialog. The cast holds because the handler is registered
    // for that class name only. The checked condition lets the click pass without a question.
    windows.onModal(QStringLiteral("TDlgMarkAns"), [](vx::ui::Form& f) {
        auto& dlg = static_cast<vx::addresses::TDlgMarkAns&>(f);
        dlg.CheckBoxWerbepost->setChecked(true);
        dlg.ButtonAdresse->click();
        return dlg.modalResult();
    });
    int seen = -1;
    // The button's job runs under action 142, so it has to be registered before the click.
    ASSERT_EQ(registry.add(142, 11,
                           [&](vx::batch::JobContext& job) {
                               seen = job.state().ParamID;
                               // What a job may do: one more mark.
                               ASSERT_TRUE(marks->MarkierungSetzen(
                                   saveAddress({{"MatchCode", QStringLiteral("BAR")}}), 0));
                           }),
              vx::batch::ActionRegistry::Refusal::None);
    form->ButtonAns->click();
    EXPECT_EQ(seen, ids[1]);  // Adler, the current row
    EXPECT_TRUE(marks->AnsWahl.werbepost);
    // The job set its mark past the form, so 4 shows that the form counts again after the run; the
    // match code order is back as well.
    EXPECT_EQ(form->StatusBar->currentMessage(), QStringLiteral("4 Datensätze"));
    EXPECT_EQ(marks->TMark().indexName(), QStringLiteral("MatchCodeIdx"));

    // Cancelled: no job.
    windows.onModal(QStringLiteral("TDlgMarkAns"),
                    [](vx::ui::Form&) { return DialogResult::Cancel; });
    // No address has the number -1, so the value still standing afterwards proves that no job ran.
    seen = -1;
    form->ButtonAns->click();
    EXPECT_EQ(seen, -1);
}

TEST_F(TFormAdressenMarkTest, ControlFileAsksForTheSeparatorAndReports) {
    // Given without the extension; the form adds .csv itself, as the checks below show.
    const QString path = program.path() + QStringLiteral("/Marken");
    QAction* item = form->findChild<QAction*>(QStringLiteral("Steuerdateigenerieren1"));
    ASSERT_NE(item, nullptr);
    // Stays disabled because the fixture does not call setPrinting.
    EXPECT_FALSE(form->findChild<QAction*>(QStringLiteral("Adressenexportieren1"))->isEnabled());
    // Cancel ends the export before a file is asked for, hence no expectFiles here.
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Trennzeichen?"),
                   DialogResult::Cancel);
    item->trigger();
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".csv")));
    // No stands for the semicolon, which the header line read below confirms.
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Trennzeichen?"), DialogResult::No)
        .expectFiles({path})
        .expect(MessageKind::Information, QStringLiteral("Steuerdatei mit 3 Adressen nach \"") +
                                              path + QStringLiteral(".csv\" exportiert!"));
    item->trigger();
    dialogs.verifyAllUsed();
    QFile f(path + QStringLiteral(".csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readLine().startsWith("Nummer;Anrede;Name1;"));
    // In the list's order, Adler first.
    const QByteArray adler = "\"" + QByteArray::number(ids[1]) + "\";";
    EXPECT_TRUE(f.readLine().startsWith(adler));
    // The controls have to be usable again once the file is written.
    EXPECT_TRUE(form->ButtonClose->isEnabled());
    EXPECT_TRUE(form->ComboBoxIndex->isEnabled());
}

}  // namespace
