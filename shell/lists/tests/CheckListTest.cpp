/*
 * Drives the check list dialog by direct calls: the tests set Auswahl, fill the list for a mode,
 * change checks and call ButtonOKClick, then read the choice back from Auswahl. Depending on the
 * mode, the entries come from the settings, from TELLink, or from the standard identifiers
 * followed by the settings. The settings object is shared beyond the dialog, so the fixture
 * empties its identifiers again at the end.
 */
#include "core/settings/TDatenModulIni.h"
#include "shell/lists/forms/TDlgCheckList.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QListWidget>
#include <QPushButton>

namespace {

using vx::ui::MessageKind;

class CheckListTest : public vx::test::ClientFixture {
protected:
    // The first character is the code and the trimmed rest is the description, so this entry is
    // listed as "^X  - Extra".
    CheckListTest() { DatenModulIni()->Artikel.TextKennungen = {QStringLiteral("X Extra  ")}; }
    ~CheckListTest() override { DatenModulIni()->Artikel.TextKennungen.clear(); }

    QStringList checked() const {
        QStringList out;
        for (int i = 0; i < dlg.CheckListBox->count(); ++i)
            if (dlg.CheckListBox->item(i)->checkState() == Qt::Checked)
                out << dlg.CheckListBox->item(i)->text();
        return out;
    }
    void check(int row, bool on = true) {
        dlg.CheckListBox->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }

    TDlgCheckList dlg;
};

// Mode 3: the five standard identifiers with "TI" checked, then the extra ones.
TEST_F(CheckListTest, StandardAndExtraIdentifiers) {
    dlg.Auswahl = QStringLiteral("TI");
    dlg.FillListe(3);
    ASSERT_EQ(dlg.CheckListBox->count(), 6);
    EXPECT_EQ(dlg.Codes, "ATLRIX");
    EXPECT_EQ(checked(),
              QStringList({QStringLiteral("^T - Auftragstasche"), QStringLiteral("^I  - Intern")}));
    EXPECT_EQ(dlg.CheckListBox->item(5)->text(), "^X  - Extra");
    EXPECT_EQ(dlg.windowTitle(), "Artikeltext-Kennungen");
    dlg.show();
    EXPECT_EQ(dlg.helpCode(), 83803);
    // Row 0 is "A". The choice is rebuilt in list order, hence "ATI" and not "TIA".
    check(0);
    dlg.ButtonOKClick();
    EXPECT_EQ(dlg.Auswahl, "ATI");
    EXPECT_EQ(dlg.modalResult(), vx::ui::DialogResult::Ok);
}

// A second fill in the same mode keeps the items and only sets the checks anew.
TEST_F(CheckListTest, SameModeRefillOnlyRefreshesChecks) {
    dlg.FillListe(1);
    ASSERT_EQ(dlg.CheckListBox->count(), 1);
    // Kept to compare addresses later: an equal pointer shows that the item survived the second
    // fill.
    QListWidgetItem* item = dlg.CheckListBox->item(0);
    // The next fill ignores this entry because the mode is unchanged. Only the switch to mode 3
    // rebuilds the list, with five standard and two extra entries.
    DatenModulIni()->Artikel.TextKennungen << QStringLiteral("YNeu");
    dlg.Auswahl = QStringLiteral("X");
    dlg.FillListe(1);
    EXPECT_EQ(dlg.CheckListBox->count(), 1);
    EXPECT_EQ(dlg.CheckListBox->item(0), item);
    EXPECT_EQ(item->checkState(), Qt::Checked);
    dlg.FillListe(3);
    EXPECT_EQ(dlg.CheckListBox->count(), 7);
}

// The 13th check is refused; the first 12 in list order stay chosen and the dialog closes.
TEST_F(CheckListTest, ThirteenthCheckKeepsTheFirstTwelve) {
    for (int i = 0; i < 13; ++i)
        vx::test::addPlain(*dm->TELLink, {{"Kennung", 25},
                                          {"IDa", QString(QChar('A' + i))},
                                          {"Bezeichnung", QStringLiteral("Option")}});
    dlg.FillListe(2);
    ASSERT_EQ(dlg.CheckListBox->count(), 13);
    EXPECT_EQ(dlg.CheckListBox->item(0)->text(), "A  - Option");
    EXPECT_EQ(dlg.windowTitle(), "Belegdruck-Optionen");
    for (int i = 0; i < 13; ++i)
        check(i);
    // Expected only here because the limit is applied on OK, not while checking. Row 13, "M", is
    // the one dropped.
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Es können maximal 12 Optionen pro Adresse ausgewählt werden!"));
    dlg.ButtonOKClick();
    EXPECT_EQ(dlg.Auswahl, "ABCDEFGHIJKL");
    EXPECT_EQ(dlg.modalResult(), vx::ui::DialogResult::Ok);
}

TEST_F(CheckListTest, ReadOnlyListHasNoSave) {
    dlg.Bearbeitbar = false;
    dlg.Auswahl = QStringLiteral("A");
    dlg.FillListe(3);
    dlg.show();
    EXPECT_FALSE(dlg.CheckListBox->isEnabled());
    EXPECT_TRUE(dlg.ButtonOK->isHidden());
    // Called directly because the button is hidden; the choice must stay "A" even so.
    dlg.ButtonOKClick();
    EXPECT_EQ(dlg.Auswahl, "A");
}

}  // namespace
