/*
 * Checks the window that shows and edits which document an invoice was taken over from. oeffnen()
 * prepares the invoice with its link fields and opens the window on the same document table, so
 * the tests change fields through f() and watch the controls, or work the controls and read the
 * fields. Closing goes through setModalResult(), which may raise a question and leave the window
 * open.
 */
#include "document_editor/forms/TFormBelegBemerkung.h"
#include "documents/tests/BelegFixture.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Invoice 4/1 in edit, taken over from order 2/201 (kind 2) when `verknuepft`.
class TFormBelegBemerkungTest : public vx::test::BelegFixture {
protected:
    // Two orders exist: 201 is the one the invoice is linked to, 202 another valid number to
    // change to.
    TFormBelegBemerkungTest() {
        add(belege(), {{"GruppeID", 2},
                       {"ID", 201},
                       {"ArtID", 2},
                       {"AdresseID", 1000},
                       {"Belegdatum", QDate(2026, 4, 1)}});
        add(belege(), {{"GruppeID", 2},
                       {"ID", 202},
                       {"ArtID", 2},
                       {"AdresseID", 1000},
                       {"Belegdatum", QDate(2026, 4, 1)}});
    }
    // The passed values are set after the default link to 2/201 and so win over it. The window is
    // built last, because it takes the fields as they stand then as its opening state.
    TFormBelegBemerkung& oeffnen(vx::test::FieldValues values) {
        beleg({{"UebernommenAusArtID", 2}, {"UebernommenAusID", 201}});
        for (const vx::test::FieldValue& v : values)
            f(v.field).setValue(v.value);
        form = std::make_unique<TFormBelegBemerkung>(belege(), *dm->TBelegeLink);
        form->show();
        return *form;
    }
    ~TFormBelegBemerkungTest() override { form.reset(); }
    std::unique_ptr<TFormBelegBemerkung> form;
};

TEST_F(TFormBelegBemerkungTest, AFinalInvoiceKeepsItsLinkToTheOrder) {
    // The down payment amount alone turns the invoice into one whose link is locked.
    TFormBelegBemerkung& w = oeffnen({{"AbschlagNetto", 100.0}});
    EXPECT_EQ(w.helpCode(), 30200);
    EXPECT_FALSE(w.GroupBoxUebernahme->isEnabled());
    EXPECT_TRUE(w.EditBelegID->isReadOnly());
    EXPECT_EQ(w.ComboBoxBelegGruppe->currentIndex(), 2);
    dialogs.expect(MessageKind::Error,
                   "Bei Abschlags- und Schlussrechnungen darf die Verknüpfung zum Auftrag nicht "
                   "entfernt werden!");
    // The handler is called directly, so the refusal must come from it and not just from a
    // disabled control.
    w.ButtonResetClick();
    dialogs.verifyAllUsed();
    EXPECT_EQ(f("UebernommenAusID").asInteger(), 201);
    EXPECT_EQ(f("UebernommenAusArtID").asInteger(), 2);
}

TEST_F(TFormBelegBemerkungTest, AnUnknownNumberAsksBeforeTheWindowCloses) {
    TFormBelegBemerkung& w = oeffnen({});
    EXPECT_TRUE(w.GroupBoxUebernahme->isEnabled());
    EXPECT_EQ(w.listenModus(), 1);
    f("UebernommenAusID").setValue(999);
    const QString frage =
        QStringLiteral("Auftrag Nummer 999 nicht gefunden!\nWerte dennoch übernehmen?");
    dialogs.expect(MessageKind::Error, frage, DialogResult::No);
    // Setting the result starts the closing and with it the lookup of number 999. No leaves
    // everything as it was, so the second try asks the same question again.
    w.setModalResult(DialogResult::Ok);
    EXPECT_TRUE(w.isVisible()) << "No keeps the window open";
    dialogs.expect(MessageKind::Error, frage, DialogResult::Yes);
    w.setModalResult(DialogResult::Ok);
    dialogs.verifyAllUsed();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(f("UebernommenAusID").asInteger(), 999);
    EXPECT_EQ(f("UebernommenAusArtID").asInteger(), 2);
}

TEST_F(TFormBelegBemerkungTest, AKnownNumberTakesItsKind) {
    add(belege(), {{"GruppeID", 2},
                   {"ID", 203},
                   {"ArtID", 2},
                   {"AdresseID", 1000},
                   {"Belegdatum", QDate(2026, 4, 1)}});
    TFormBelegBemerkung& w = oeffnen({{"UebernommenAusArtID", 3}});
    EXPECT_EQ(w.ComboBoxBelegGruppe->currentIndex(), 3);
    w.ComboBoxBelegGruppe->setCurrentIndex(2);
    // setCurrentIndex() does not send activated() as a user's choice would, so the handler is
    // called by hand. Number 203 exists as kind 2, so OK closes without a question and the stored
    // kind goes from 3 to 2.
    w.ComboBoxBelegGruppeChange();
    f("UebernommenAusID").setValue(203);
    w.setModalResult(DialogResult::Ok);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(f("UebernommenAusArtID").asInteger(), 2);
}

TEST_F(TFormBelegBemerkungTest, ResetTwiceFirstRestoresThenClears) {
    TFormBelegBemerkung& w = oeffnen({});
    f("UebernommenAusID").setValue(202);
    // The number differs from the opening one, so the first reset goes back to 201. The second
    // finds nothing left to restore and empties both fields to null, not 0.
    w.ButtonResetClick();
    EXPECT_EQ(f("UebernommenAusID").asInteger(), 201);
    EXPECT_EQ(f("UebernommenAusArtID").asInteger(), 2);
    EXPECT_EQ(w.ComboBoxBelegGruppe->currentIndex(), 2);
    w.ButtonResetClick();
    EXPECT_TRUE(f("UebernommenAusID").isNull());
    EXPECT_TRUE(f("UebernommenAusArtID").isNull());
    EXPECT_EQ(w.ComboBoxBelegGruppe->currentIndex(), 0);
    EXPECT_TRUE(w.EditBelegID->isReadOnly());
}

TEST_F(TFormBelegBemerkungTest, TheCollectiveInvoiceBoxShowsForContractInvoicesOnly) {
    // The year decides about the contract box and the group about the collective invoice box, each
    // on its own: without a year, group 4 still has the latter.
    const struct {
        int gruppe;
        QVariant jahr;
        bool gruppenBox, sammel;
    } faelle[] = {
        {4, 2026, true, true},
        {2, 2026, true, false},
        {4, QVariant(), false, true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.gruppe);
        TFormBelegBemerkung& w = oeffnen({{"GruppeID", fall.gruppe}, {"VertragJahr", fall.jahr}});
        EXPECT_EQ(!w.GroupBoxVertrag->isHidden(), fall.gruppenBox);
        // isHidden() reads the widget's own flag, so a hidden parent does not count here as it
        // would with isVisible().
        EXPECT_EQ(!w.Sammelrechnung->isHidden(), fall.sammel);
        EXPECT_TRUE(w.Sammelrechnung->isReadOnly());
        // The window goes before the edit is cancelled, as it works on that table; the next
        // round's oeffnen() starts a new invoice.
        form.reset();
        belege().cancel();
    }
}

// A stored kind shows as its group; a contract's negative kind in the contract list.
TEST_F(TFormBelegBemerkungTest, TheStoredKindShowsItsGroup) {
    // Several kinds can share a group: 4 and 6 give 4, 7 and 8 give 5. From 9 on the group is the
    // kind less 3, so 13 gives 10. The prefix of entry 1 tells which list is loaded.
    const struct {
        int art, gruppe;
        bool vertraege;
    } faelle[] = {{0, 0, false},  {1, 1, false},   {3, 3, false}, {4, 4, false},  {6, 4, false},
                  {7, 5, false},  {8, 5, false},   {9, 6, false}, {10, 7, false}, {11, 8, false},
                  {12, 9, false}, {13, 10, false}, {-4, 4, true}};
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.art);
        TFormBelegBemerkung& w = oeffnen({{"UebernommenAusArtID", c.art}});
        EXPECT_EQ(w.ComboBoxBelegGruppe->currentIndex(), c.gruppe);
        EXPECT_EQ(w.ComboBoxBelegGruppe->itemText(1).startsWith(u"V-"), c.vertraege);
        form.reset();
        belege().cancel();
    }
}

}  // namespace
