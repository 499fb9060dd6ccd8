/*
 * Drives the contact-marking dialog through its check boxes and two buttons, with the message
 * boxes scripted. A button press checks the choices first: a refusal leaves modalResult at None,
 * while an accepted choice sets All or Ok and Wahl() then returns it.
 */
#include "addresses/marks/forms/TDlgMarkAns.h"
#include "addresses/tests/AddressFixture.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QPushButton>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

class TDlgMarkAnsTest : public vx::test::AddressFixture {};

TEST_F(TDlgMarkAnsTest, BoxesFollowTheirConditionAndStartsAreChecked) {
    vx::addresses::TDlgMarkAns dlg(1042);
    dlg.show();
    EXPECT_TRUE(dlg.CheckBoxKeep->isChecked());
    // Keep depends on Remove and the contact forms on CheckBoxKontaktForm, so a dependent box is
    // disabled until its leading box is checked.
    EXPECT_FALSE(dlg.CheckBoxKeep->isEnabled());
    EXPECT_FALSE(dlg.CheckBoxKF[0]->isEnabled());
    dlg.CheckBoxKontaktForm->setChecked(true);
    EXPECT_TRUE(dlg.CheckBoxKF[3]->isEnabled());

    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Wenn Sie die bevorzugte Kontaktform als Selektionskriterium "
                                  "wählen,\rmüssen Sie zumindest eine Kontaktform auswählen!"));
    dlg.ButtonAlle->click();
    EXPECT_EQ(dlg.modalResult(), DialogResult::None);
    EXPECT_EQ(dlg.focusWidget(), dlg.CheckBoxKontaktForm);

    dlg.CheckBoxKontaktForm->setChecked(false);
    dlg.CheckBoxRemove->setChecked(true);
    EXPECT_TRUE(dlg.CheckBoxKeep->isEnabled());
    dialogs.expectMatch(MessageKind::Error,
                        QRegularExpression(QStringLiteral("^Wenn Sie an die Markierung keine")));
    // This refusal also changes the choice: the dialog unchecks Remove itself, which is why it is
    // checked anew further down.
    dlg.ButtonAdresse->click();
    EXPECT_FALSE(dlg.CheckBoxRemove->isChecked());
    EXPECT_EQ(dlg.modalResult(), DialogResult::None);
    dialogs.verifyAllUsed();

    // With a condition set, removing is accepted, so no box is scripted and the click closes the
    // dialog.
    dlg.CheckBoxeMail->setChecked(true);
    dlg.CheckBoxRemove->setChecked(true);
    dlg.CheckBoxKeep->setChecked(false);
    dlg.ButtonAlle->click();
    EXPECT_EQ(dlg.modalResult(), DialogResult::All);
    const vx::addresses::MarkAnsWahl w = dlg.Wahl();
    EXPECT_TRUE(w.eMail);
    EXPECT_FALSE(w.werbepost);
    EXPECT_TRUE(w.entfernen);
    EXPECT_FALSE(w.behalten);
    EXPECT_TRUE(w.alle);
    EXPECT_EQ(w.adresseId, 1042);
}

TEST_F(TDlgMarkAnsTest, TheCurrentAddressAloneClosesWithOk) {
    vx::addresses::TDlgMarkAns dlg(7);
    dlg.show();
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Sollen alle zur gewählten Adresse vorhandenen Ansprechpartner "
                                  "markiert werden?"),
                   DialogResult::Yes);
    // Without a condition the press asks first, and only the Yes lets it close.
    dlg.ButtonAdresse->click();
    EXPECT_EQ(dlg.modalResult(), DialogResult::Ok);
    EXPECT_FALSE(dlg.Wahl().alle);
    EXPECT_TRUE(dlg.Wahl().ohneBedingung());
}

}  // namespace
