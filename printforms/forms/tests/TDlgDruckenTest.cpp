#include "platform/db/Table.h"
#include "printforms/engine/EngineState.h"
#include "printforms/forms/TDlgDrucken.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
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
        d->setEntryRule([](Table& entry) { return !entry.fieldByName("Inaktiv").asBoolean(); });
        return d;
    }
    vx::printforms::EngineState engine;
};

}  // namespace

TEST_F(TDlgDruckenTest, ChoicesShowByTheirSettingAndCloseTheGap) {
    auto d = dialog({Choice{"Hidden", -1}, Choice{"Off", 0}, Choice{"On", 1}});
    d->show();
    EXPECT_FALSE(d->CheckBox[0]->isVisible());
    EXPECT_TRUE(d->CheckBox[1]->isVisible());
    EXPECT_FALSE(d->CheckBox[1]->isChecked());
    EXPECT_TRUE(d->CheckBox[2]->isVisible());
    EXPECT_TRUE(d->CheckBox[2]->isChecked());
    EXPECT_EQ(d->helpCode(), 84400);

    // Without the second text the third choice takes the second one's place.
    auto all = dialog({Choice{"A", 0}, Choice{"B", 0}, Choice{"C", 0}});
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
    d->CheckBox[1]->setChecked(true);
    d->CheckBox[2]->setChecked(true);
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
    vx::test::addPlain(*dm->TDruckPositionen,
                       {{"DruckIDa", "KOP"}, {"Position", 1}, {"Bezeichnung", "Kopie"}});
    dm->TDruck->refresh();
    dm->TDruckPositionen->refresh();
    auto d = dialog({});
    d->propose({}, "STD");
    ASSERT_EQ(d->ListBoxPositionen->count(), 2);
    EXPECT_EQ(d->ListBoxPositionen->item(0)->text(), "Original    1    (a//) Rechnung");
    EXPECT_EQ(d->entryMarks(), (QList<bool>{true, false}));
    EXPECT_FALSE(d->ListBoxPositionen->isVisibleTo(d.get()));
    d->ButtonErweitern->click();
    EXPECT_TRUE(d->ListBoxPositionen->isVisibleTo(d.get()));
    EXPECT_EQ(d->ButtonErweitern->text(), "&Reduzieren  <<<");
    // Another definition refills the list.
    d->ComboBoxDruck->setCurrentIndex(d->ComboBoxDruck->findText("KOP"));
    Q_EMIT d->ComboBoxDruck->activated(d->ComboBoxDruck->currentIndex());
    EXPECT_EQ(d->chosenDefinition(), "KOP");
    EXPECT_EQ(d->entryMarks(), QList<bool>{true});
}
