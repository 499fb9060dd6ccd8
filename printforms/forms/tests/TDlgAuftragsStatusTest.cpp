/*
 * Drives the order status dialog without showing it, so visibility is asked relative to the dialog
 * itself. The fixture sets the mode first, then fills the printer list and picks a printer; the
 * tests tick boxes, click Drucken and read back what the dialog reports. A separate table of cases
 * checks how ticked entries become a key string and a readable text.
 */
#include "printforms/forms/TDlgAuftragsStatus.h"
#include "printforms/labels/StatusSelection.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

using vx::ui::MessageKind;

namespace {

class TDlgAuftragsStatusTest : public vx::test::ClientFixture {
protected:
    std::unique_ptr<TDlgAuftragsStatus> dialog(int mode, bool orderTypes = false) {
        auto d = std::make_unique<TDlgAuftragsStatus>();
        d->SetMode(mode, orderTypes, false, {});
        d->setPrinterItems({"1 - Laser", "2 - Tinte"});
        // Index 1 is "2 - Tinte", so a print from this dialog reports slot 2, the number in the
        // text and not the index.
        d->ComboBoxDrucker->setCurrentIndex(1);
        return d;
    }
};

}  // namespace

TEST(StatusSelectionTest, ChosenKeysAndTheirTexts) {
    struct Case {
        QStringList checked;
        int mode;
        const char* keys;
        const char* text;
    };
    // The keys are wrapped in hyphens on both sides. The text takes the names in mode 2 but the
    // bare keys in mode 1, and nothing ticked gives two empty strings, not a lone "-".
    const Case cases[] = {
        {{"2 - Büro", "8 - Fertig"}, 2, "-2-8-", "Büro, Fertig"},
        {{"A - Auftrag", "R - Reparatur"}, 1, "-A-R-", "A, R"},
        {{}, 2, "", ""},
    };
    for (const Case& c : cases) {
        const auto s = vx::printforms::statusSelection(c.checked, c.mode);
        EXPECT_EQ(s.keys, QString::fromUtf8(c.keys));
        EXPECT_EQ(s.text, QString::fromUtf8(c.text));
    }
}

TEST_F(TDlgAuftragsStatusTest, ObjectPlacesTwoAndEightArePrinted) {
    auto d = dialog(2);
    EXPECT_FALSE(d->GroupAngaben->isVisibleTo(d.get()));
    EXPECT_TRUE(d->ListAuswahl->isVisibleTo(d.get()));
    EXPECT_EQ(d->CheckBoxAuswahl->text(), "Objektorte auswählen");
    d->CheckBoxAuswahl->setChecked(true);
    ASSERT_EQ(d->ListAuswahl->count(), 8);
    EXPECT_EQ(d->ListAuswahl->item(1)->text(), "2 - Büro");
    // Rows count from zero, so rows 1 and 7 are the places 2 and 8.
    d->ListAuswahl->item(1)->setCheckState(Qt::Checked);
    d->ListAuswahl->item(7)->setCheckState(Qt::Checked);
    // click() does nothing on a disabled button, so the button is enabled by hand first.
    d->ButtonDrucken->setEnabled(true);
    d->ButtonDrucken->click();
    EXPECT_EQ(d->printRequested(), 1);
    EXPECT_EQ(d->selectionKeys(), "-2-8-");
    EXPECT_EQ(d->selectionText(), "Büro, Fertig");
    EXPECT_EQ(d->chosenSlot(), 2);
    EXPECT_EQ(d->formType(), 12);
}

TEST_F(TDlgAuftragsStatusTest, TheBoxTickedWithNothingChosenMeansAll) {
    auto d = dialog(2);
    d->CheckBoxAuswahl->setChecked(true);
    d->ButtonDrucken->setEnabled(true);
    d->ButtonDrucken->click();
    EXPECT_EQ(d->selectionKeys(), "");
}

TEST_F(TDlgAuftragsStatusTest, WithoutPositionsTheirDetailsAreNeverRequested) {
    auto d = dialog(1);
    EXPECT_TRUE(d->GroupAngaben->isVisibleTo(d.get()));
    // Without order types the order status offers no selection.
    EXPECT_FALSE(d->ListAuswahl->isVisibleTo(d.get()));
    // Box 2 is ticked first and cleared again after boxes 3 to 5 were ticked, which leaves them
    // disabled with ticks that must not reach the print.
    d->CheckBoxAngabe[2]->setChecked(true);
    for (int i = 3; i < 6; ++i)
        d->CheckBoxAngabe[i]->setChecked(true);
    d->CheckBoxAngabe[2]->setChecked(false);
    EXPECT_FALSE(d->CheckBoxAngabe[3]->isEnabled());
    d->ButtonDrucken->setEnabled(true);
    d->ButtonDrucken->click();
    for (int i = 3; i < 6; ++i)
        EXPECT_FALSE(d->CheckBoxAngabe[i]->isChecked()) << i;
    EXPECT_EQ(d->formType(), 10);
    auto withTypes = dialog(1, true);
    EXPECT_TRUE(withTypes->ListAuswahl->isVisibleTo(withTypes.get()));
}

TEST_F(TDlgAuftragsStatusTest, APrinterMustBeChosen) {
    auto d = dialog(1);
    // Undoes the printer picked by the fixture.
    d->ComboBoxDrucker->setCurrentIndex(-1);
    d->ButtonDrucken->setEnabled(true);
    dialogs.expect(MessageKind::Error, "Wählen Sie einen Drucker aus!");
    d->ButtonDrucken->click();
    // 2 reports the refused request; an accepted one gives 1.
    EXPECT_EQ(d->printRequested(), 2);
}
