/*
 * Exercises the dialog for a manual print: three optional choices, the pick of a form and a print
 * definition, and the list of that definition's entries. The fixture ties each dialog to the
 * client's tables and to an engine state it owns. Tests store rows and refresh the tables before
 * they propose a form or definition. The outcome is read from the widgets or, after Drucken, from
 * the engine's ManualChoices.
 */
#include "core/employees/EmployeeRights.h"
#include "platform/db/Table.h"
#include "printforms/engine/EngineState.h"
#include "printforms/forms/TDlgDrucken.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

using vx::db::Table;
using Choice = TDlgDrucken::Choice;

namespace {

class TDlgDruckenTest : public vx::test::ClientFixture {
protected:
    std::unique_ptr<TDlgDrucken> dialog(std::array<Choice, 3> choices) {
        auto d = std::make_unique<TDlgDrucken>(choices);
        d->setEngine(&engine);
        d->setTables(dm->TFormulare, dm->TDruck, dm->TDruckPositionen);
        // The rule decides an entry's mark, not whether it is listed: the inactive "Archiv" still
        // appears, but unmarked.
        d->setEntryRule([](Table& entry) { return !entry.fieldByName("Inaktiv").asBoolean(); });
        return d;
    }
    // The dialogs keep a pointer to this state; they are locals of the test bodies and so are gone
    // before it.
    vx::printforms::EngineState engine;
};

}  // namespace

TEST_F(TDlgDruckenTest, ChoicesShowByTheirSettingAndCloseTheGap) {
    // The number sets both visibility and tick: -1 hides the choice, 0 shows it unticked and 1
    // shows it ticked.
    auto d = dialog({Choice{"Hidden", -1}, Choice{"Off", 0}, Choice{"On", 1}});
    // isVisible() is false for a child as long as its window is not shown, so the dialog has to be
    // shown here.
    d->show();
    EXPECT_FALSE(d->CheckBox[0]->isVisible());
    EXPECT_TRUE(d->CheckBox[1]->isVisible());
    EXPECT_FALSE(d->CheckBox[1]->isChecked());
    EXPECT_TRUE(d->CheckBox[2]->isVisible());
    EXPECT_TRUE(d->CheckBox[2]->isChecked());
    EXPECT_EQ(d->helpCode(), 84400);

    // Without the second text the third choice takes the second one's place.
    auto all = dialog({Choice{"A", 0}, Choice{"B", 0}, Choice{"C", 0}});
    // An empty text hides a choice just as -1 does, even though its setting is 0.
    auto gap = dialog({Choice{"A", 0}, Choice{"", 0}, Choice{"C", 0}});
    all->show();
    gap->show();
    EXPECT_FALSE(gap->CheckBox[1]->isVisible());
    EXPECT_EQ(gap->CheckBox[2]->y(), all->CheckBox[1]->y());
    EXPECT_LT(gap->height(), all->height());
}

TEST_F(TDlgDruckenTest, ClosingHandsTheVisibleChoicesToTheRun) {
    auto d = dialog({Choice{"A", 1}, Choice{"B", -1}, Choice{"C", 0}});
    d->show();
    // Ticks the hidden choice as well, to show that its tick does not count.
    d->CheckBox[1]->setChecked(true);
    d->CheckBox[2]->setChecked(true);
    // Everything starts as true, so the false in the middle can only come from closing the dialog.
    engine.ManualChoices = {true, true, true};
    d->ButtonDrucken->click();
    EXPECT_EQ(d->result(), int(vx::ui::DialogResult::Ok));
    EXPECT_EQ(engine.ManualChoices, (std::array<bool, 3>{true, false, true}));
}

TEST_F(TDlgDruckenTest, TheEntriesOfTheDefinitionShowWithTheirMarks) {
    vx::test::addPlain(*dm->TDruck, {{"IDa", "STD"}, {"Bezeichnung", "Standard"}});
    vx::test::addPlain(*dm->TDruck, {{"IDa", "KOP"}, {"Bezeichnung", "Kopie"}});
    vx::test::addPlain(*dm->TDruckPositionen, {{"DruckIDa", "STD"},
                                               {"Position", 1},
                                               {"Bezeichnung", "Original"},
                                               {"Drucker", 1},
                                               {"Drucktext1", "a"},
                                               {"FormularIDa", "Rechnung"}});
    vx::test::addPlain(*dm->TDruckPositionen, {{"DruckIDa", "STD"},
                                               {"Position", 2},
                                               {"Bezeichnung", "Archiv"},
                                               {"Drucker", 2},
                                               {"Inaktiv", true}});
    // This entry leaves Inaktiv unset, which counts as active and gives it a mark. It also belongs
    // to the other definition and must not show up under STD.
    vx::test::addPlain(*dm->TDruckPositionen,
                       {{"DruckIDa", "KOP"}, {"Position", 1}, {"Bezeichnung", "Kopie"}});
    dm->TDruck->refresh();
    dm->TDruckPositionen->refresh();
    auto d = dialog({});
    d->propose({}, "STD");
    ASSERT_EQ(d->ListBoxPositionen->count(), 2);
    // The slashes stay for print texts that are not set: with "a" in Drucktext1 alone the bracket
    // reads (a//).
    EXPECT_EQ(d->ListBoxPositionen->item(0)->text(), "Original    1    (a//) Rechnung");
    EXPECT_EQ(d->entryMarks(), (QList<bool>{true, false}));
    // The list is filled while it is still folded away; the button only changes what is seen.
    EXPECT_FALSE(d->ListBoxPositionen->isVisibleTo(d.get()));
    d->ButtonErweitern->click();
    EXPECT_TRUE(d->ListBoxPositionen->isVisibleTo(d.get()));
    EXPECT_EQ(d->ButtonErweitern->text(), "&Reduzieren  <<<");
    // Another definition refills the list.
    d->ComboBoxDruck->setCurrentIndex(d->ComboBoxDruck->findText("KOP"));
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the user, so the
    // test emits it.
    Q_EMIT d->ComboBoxDruck->activated(d->ComboBoxDruck->currentIndex());
    EXPECT_EQ(d->chosenDefinition(), "KOP");
    EXPECT_EQ(d->entryMarks(), QList<bool>{true});
}

// The help button is there for a form with a help text, which it and F1 show; the form and
// definition buttons need the right to design forms.
TEST_F(TDlgDruckenTest, HelpShowsTheFormsTextAndTheChoiceButtonsNeedTheRight) {
    vx::test::addPlain(*dm->TFormulare, {{"IDa", "MIT"}, {"TypID", 1}, {"Hilfe", "Zwei Seiten."}});
    vx::test::addPlain(*dm->TFormulare, {{"IDa", "OHNE"}, {"TypID", 1}});
    vx::test::addPlain(*dm->TDruck, {{"IDa", "STD"}, {"Bezeichnung", "Standard"}});
    for (Table* t : {dm->TFormulare, dm->TDruck})
        t->refresh();
    // Declared before the windows whose handler writes to it by reference, so it outlives them.
    QStringList shown;
    vx::test::ScriptedWindows windows;
    windows.onModal("TDlgHilfe", [&shown](vx::ui::Form& f) {
        shown << f.findChild<QPlainTextEdit*>()->toPlainText();
        return vx::ui::DialogResult::Cancel;
    });
    for (auto [form, help] : {std::pair{"MIT", true}, {"OHNE", false}}) {
        SCOPED_TRACE(form);
        auto d = dialog({});
        d->propose(QString::fromLatin1(form), QStringLiteral("STD"));
        d->show();
        EXPECT_EQ(d->ButtonHilfe->isEnabled(), help);
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        // sendEvent() delivers at once and does not take the event over, so a local event is
        // enough and the help window has already closed on return.
        QApplication::sendEvent(d.get(), &f1);
    }
    // F1 was pressed for both forms, but the one without a help text opened nothing.
    EXPECT_EQ(shown, QStringList{"Zwei Seiten."});

    auto d = dialog({});
    d->propose(QStringLiteral("MIT"), QStringLiteral("STD"));
    // Withdrawn after the dialog was built and filled, so the buttons have to look at the right
    // when they are clicked.
    vx::core::BenutzerRechte().ModulFormulare = false;
    for (QPushButton* b : {d->ButtonFormular, d->ButtonDruck}) {
        // Each button needs its own expected message, since both must refuse; the choices then
        // stay as proposed.
        dialogs.expect(vx::ui::MessageKind::Error,
                       QStringLiteral("Ihnen fehlen die nötigen Rechte."));
        b->click();
    }
    dialogs.verifyAllUsed();
    EXPECT_EQ(d->chosenForm(), QStringLiteral("MIT"));
    EXPECT_EQ(d->chosenDefinition(), QStringLiteral("STD"));
}
