/*
 * Drives the review dialog through its public controls and click handlers and checks the answer,
 * the values handed back and the calls made through the callbacks. A MahnPruefung goes in through
 * Anzeigen, the dialog is shown, a control is operated, and then Antwort, the visibility or
 * Uebernehmen is read. Message boxes are scripted: dialogs.expect has to be called before the step
 * that raises the box. The callbacks are lambdas that record their arguments, so a test sees which
 * id was asked for without an editor opening.
 */
#include "accounting/dunning/forms/TDlgMahnung.h"
#include "accounting/records/OPRegeln.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbNavigator.h"
#include "testsupport/client/ClientFixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

namespace {

using vx::accounting::dunning::MahnAntwort;
using vx::accounting::dunning::MahnPruefung;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

class TDlgMahnungTest : public vx::test::ClientFixture {
protected:
    // The base fixture is constructed first, so dm exists when the rules take it. Address 1001 is
    // the customer of the items and payments the tests add.
    TDlgMahnungTest() : regeln(*dm) {
        regeln.install();
        vx::test::addPlain(*dm->TAdressen, {{"ID", 1001}});
    }
    vx::accounting::records::OPRegeln regeln;
};

TEST_F(TDlgMahnungTest, InfoFarben) {
    // 0 and 8 sit just outside the range on either side. An invalid QColor() is not equal to
    // black, so a function that fell back to black would fail here.
    const std::pair<int, QColor> faelle[] = {
        {1, Qt::green},
        {2, Qt::red},
        {3, Qt::yellow},
        {4, Qt::blue},
        {5, Qt::magenta},
        {6, Qt::cyan},
        {7, QColor(192, 192, 192)},
        {0, QColor()},
        {8, QColor()},
    };
    for (const auto& [info, farbe] : faelle)
        EXPECT_EQ(TDlgMahnung::InfoFarbe(info), farbe) << info;
}

// The buttons each close with their answer; the stop only after its confirmation; a court
// order hides what it has none of.
TEST_F(TDlgMahnungTest, KnoepfeUndAnzeige) {
    // Without the third argument there is no address table, so this test sees the dialog with its
    // address controls unbound.
    TDlgMahnung dlg(dm->TOPMahn, dm->TZahlungenMahn);
    MahnPruefung p;
    p.kunde = QStringLiteral("1001 / 10001  Muster");
    p.stufe = 3;
    p.tage = 14;
    p.mahnstopp = true;
    p.liefersperre = true;
    p.liefersperreVorhanden = true;
    p.faxen = true;
    dlg.Anzeigen(p);
    dlg.show();
    EXPECT_EQ(dlg.EditMahnStufe->value(), 3);
    EXPECT_EQ(dlg.EditTage->value(), 14);
    EXPECT_TRUE(dlg.CheckBoxMahnstopp->isChecked());
    // With both delivery-stop flags set the box only informs: it is disabled and its text says
    // that the customer already has the stop.
    EXPECT_FALSE(dlg.CheckBoxLiefersperre->isEnabled());
    EXPECT_EQ(dlg.CheckBoxLiefersperre->text(), u"Kunde hat Liefersperre");
    EXPECT_TRUE(dlg.ButtonFaxen->isEnabled());
    EXPECT_FALSE(dlg.ButtonPdf->isEnabled());
    // isHidden() reads the widget's own state, whereas isVisible() also depends on its parents
    // being on screen.
    EXPECT_TRUE(dlg.CheckBoxZinsen->isHidden());

    // The PDF button is missing because `p` leaves it disabled, and click() on a disabled button
    // does nothing. The dunning stop follows separately since it asks first.
    const std::pair<QPushButton*, MahnAntwort> knoepfe[] = {
        {dlg.ButtonDrucken, MahnAntwort::Drucken},
        {dlg.ButtonFaxen, MahnAntwort::Faxen},
        {dlg.ButtonAufschieben, MahnAntwort::Aufschieben},
        {dlg.ButtonAbbrechen, MahnAntwort::Abbrechen},
    };
    for (const auto& [knopf, antwort] : knoepfe) {
        // Each click closes the dialog, so every round has to fill and show it again. The four
        // answers differ, so a value left over from the round before cannot pass.
        dlg.Anzeigen(p);
        dlg.show();
        knopf->click();
        EXPECT_EQ(dlg.Antwort, antwort) << knopf->objectName().toStdString();
        EXPECT_FALSE(dlg.isVisible());
    }
    dlg.Anzeigen(p);
    dlg.show();
    // Every click raises the question anew and needs its own scripted reply. No has to leave the
    // review open; Yes sets the answer.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Sofortiger Mahnstopp für diesen Kunden?"), DialogResult::No);
    dlg.ButtonMahnstopp->click();
    EXPECT_TRUE(dlg.isVisible());
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Sofortiger Mahnstopp für diesen Kunden?"), DialogResult::Yes);
    dlg.ButtonMahnstopp->click();
    EXPECT_EQ(dlg.Antwort, MahnAntwort::Mahnstopp);

    // `p` still has faxen = true, which enabled the fax button above; the court order hides that
    // button all the same.
    p.mahnbescheid = true;
    dlg.Anzeigen(p);
    dlg.show();
    // The list type is spelled out because spin box and button pointers have no common type to
    // deduce. A child of a closed window is never visible, so the check says something only after
    // the show() above.
    for (QWidget* w : std::initializer_list<QWidget*>{dlg.EditMahnStufe, dlg.ButtonAufschieben,
                                                      dlg.ButtonMahnstopp, dlg.ButtonFaxen})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    // Uebernehmen reads the controls while the dialog is still open: the days go from 14 to 30,
    // and the unticked CheckBoxAsk comes back as weiterFragen = false.
    dlg.EditTage->setValue(30);
    dlg.CheckBoxAsk->setChecked(false);
    dlg.Uebernehmen(p);
    EXPECT_EQ(p.tage, 30);
    EXPECT_FALSE(p.weiterFragen);
}

// The address's dunning fields are edited in the review and saved when it closes; an address
// the table cannot find leaves them read-only with the run's values.
TEST_F(TDlgMahnungTest, DieAdressfelderWerdenInDerPruefungBearbeitet) {
    vx::db::Table& adressen = *dm->TAdressen;
    vx::test::addPlain(adressen, {{"ID", 1002}, {"MahnungsText", QStringLiteral("Bitte anrufen")}});
    TDlgMahnung dlg(dm->TOPMahn, dm->TZahlungenMahn, &adressen);
    MahnPruefung p;
    p.adresseId = 1002;
    // Parks the cursor on another customer, so that finding it on 1002 after show() proves the
    // review moved it there itself.
    ASSERT_TRUE(adressen.locate("ID", {1001}));
    dlg.Anzeigen(p);
    dlg.show();
    EXPECT_EQ(adressen.fieldByName("ID").asInteger(), 1002);
    EXPECT_EQ(dlg.MemoMahnText->toPlainText(), u"Bitte anrufen");
    EXPECT_TRUE(dlg.DBNavigatorAdresse->isEnabled());
    EXPECT_FALSE(dlg.EditMahnMax->isReadOnly());
    dlg.DBNavigatorAdresse->click(vx::ui::DbNavigator::Edit);
    ASSERT_EQ(adressen.state(), vx::db::State::Edit);
    adressen.fieldByName("MaximaleMahnstufe").setValue(2);
    // Closing by any answer button goes through the same table; here printing has to post the open
    // edit, so the state falls from Edit back to Browse.
    dlg.ButtonDrucken->click();
    EXPECT_EQ(adressen.state(), vx::db::State::Browse);
    // Rereads the table, so that the 2 comes from the stored row and not from what the cursor
    // still held.
    adressen.refresh();
    EXPECT_EQ(adressen.lookup("ID", {1002}, "MaximaleMahnstufe").value(0).toInt(), 2);

    p.adresseId = 4711;
    p.maximaleMahnstufe = QStringLiteral("3");
    dlg.Anzeigen(p);
    // Scripted between Anzeigen and show(), since the address is looked up when the dialog is
    // shown. No address 4711 exists.
    dialogs.expect(MessageKind::Error, QStringLiteral("Fehler bei der Anwahl der Adresse!"));
    dlg.show();
    // Checked before the dialog closes, which ties the message to show() alone.
    dialogs.verifyAllUsed();
    EXPECT_FALSE(dlg.DBNavigatorAdresse->isEnabled());
    EXPECT_TRUE(dlg.EditMahnMax->isReadOnly());
    EXPECT_EQ(dlg.EditMahnMax->text(), u"3");
    dlg.ButtonAbbrechen->click();
}

// "not now" on an item never dunned, marked and unmarked.
TEST_F(TDlgMahnungTest, OPJetztNichtAnmahnen) {
    vx::db::Table& op = *dm->TOPMahn;
    std::vector<std::pair<int, bool>> gerufen;
    TDlgMahnung dlg(&op, dm->TZahlungenMahn);
    // The click only reports the wish; it does not write the item. That is why the loop below sets
    // MaxAnzahlMahnungen itself for each case.
    dlg.keineMahnung = [&](int id, bool jetzt) { gerufen.emplace_back(id, jetzt); };
    // `max` is the item's MaxAnzahlMahnungen, `frage` the reply to the question or nullopt when
    // none may come, `erwartet` the calls that must reach the callback.
    struct Fall {
        QVariant max;
        std::optional<DialogResult> frage;
        std::vector<std::pair<int, bool>> erwartet;
    };
    add(*dm->TOffenePosten, {{"AdresseID", 1001}, {"Betrag", 10.0}, {"Valuta", QDate(2025, 1, 1)}});
    const int id = dm->TOffenePosten->fieldByName("ID").asInteger();
    // Null and 3 are marked at once. 0 means never dunned, so there is only a notice and no call.
    // -1 is the existing "not now" mark: Yes takes it back with false, No changes nothing.
    const Fall faelle[] = {
        {QVariant(), std::nullopt, {{id, true}}},
        {3, std::nullopt, {{id, true}}},
        {0, std::nullopt, {}},
        {-1, DialogResult::Yes, {{id, false}}},
        {-1, DialogResult::No, {}},
    };
    for (const Fall& f : faelle) {
        gerufen.clear();
        // The item was added through TOffenePosten, so this other table has to be reread before it
        // can find the row.
        op.refresh();
        ASSERT_TRUE(op.locate(QStringLiteral("ID"), {id}));
        op.edit();
        op.fieldByName("MaxAnzahlMahnungen").setValue(f.max);
        op.post();
        if (f.max == QVariant(0))
            dialogs.expect(MessageKind::Information,
                           QStringLiteral("Dieser Offene Posten wird nie angemahnt!"));
        if (f.frage)
            dialogs.expect(MessageKind::Confirmation,
                           QStringLiteral("Soll dieser Offene Posten doch angemahnt werden?"),
                           *f.frage);
        dlg.KeineMahnungClick();
        EXPECT_EQ(gerufen, f.erwartet) << f.max.toString().toStdString();
    }
}

// The item's invoice and the payment's credit note, or why there is none.
TEST_F(TDlgMahnungTest, BelegUndGutschriftAnzeigen) {
    add(*dm->TOffenePosten,
        {{"AdresseID", 1001}, {"Betrag", 10.0}, {"Valuta", QDate(2025, 1, 1)}, {"BelegID", 4711}});
    // The first payment has no BelegID and the second has 815; the amounts 5 and 6 let the test
    // pick the one without a document.
    vx::test::addPlain(*dm->TZahlungenMahn, {{"OPArt", "O"}, {"AdresseID", 1001}, {"Betrag", 5.0}});
    vx::test::addPlain(*dm->TZahlungenMahn,
                       {{"OPArt", "O"}, {"AdresseID", 1001}, {"Betrag", 6.0}, {"BelegID", 815}});
    vx::db::Table& op = *dm->TOPMahn;
    vx::db::Table& zahlungen = *dm->TZahlungenMahn;
    op.refresh();
    zahlungen.refresh();
    TDlgMahnung dlg(&op, &zahlungen);
    std::vector<std::pair<int, int>> gezeigt;
    // Captured by reference, so changing it between clicks changes what the callback answers.
    bool gefunden = false;
    dlg.belegZeigen = [&](int gruppe, int beleg) {
        gezeigt.emplace_back(gruppe, beleg);
        return gefunden;
    };
    ASSERT_TRUE(op.locate(QStringLiteral("BelegID"), {4711}));
    dialogs.expect(MessageKind::Error, QStringLiteral("Zugehörige Rechnung nicht gefunden!"));
    dlg.BelegAnzeigenClick();
    gefunden = true;
    dlg.BelegAnzeigenClick();
    // Without a document number the handler explains and stops before the callback, which is why
    // this click leaves no entry in `gezeigt`.
    ASSERT_TRUE(zahlungen.locate(QStringLiteral("Betrag"), {5.0}));
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Dieses Guthaben resultiert nicht aus einer Gutschrift!"));
    dlg.GutschriftAnzeigenClick();
    ASSERT_TRUE(zahlungen.locate(QStringLiteral("BelegID"), {815}));
    gefunden = false;
    dialogs.expect(MessageKind::Error, QStringLiteral("Zugehörige Gutschrift nicht gefunden!"));
    dlg.GutschriftAnzeigenClick();
    // The invoice was asked for twice, once missing and once found, both in group 4; the credit
    // note once in group 5.
    EXPECT_EQ(gezeigt, (std::vector<std::pair<int, int>>{{4, 4711}, {4, 4711}, {5, 815}}));
}

// The address button closes the review as cancelled when the address is gone or stopped.
TEST_F(TDlgMahnungTest, AdresseMitMahnstoppBrichtDiePruefungAb) {
    for (const bool weiter : {true, false}) {
        // A new dialog for each round, so that Antwort starts from its initial Abbrechen.
        TDlgMahnung dlg(dm->TOPMahn, dm->TZahlungenMahn);
        MahnPruefung p;
        p.adresseId = 1001;
        dlg.Anzeigen(p);
        int gefragt = 0;
        dlg.adresseZeigen = [&](int id) {
            EXPECT_EQ(id, 1001);
            ++gefragt;
            return weiter;
        };
        dlg.show();
        dlg.ButtonAdresse->click();
        EXPECT_EQ(gefragt, 1);
        EXPECT_EQ(dlg.isVisible(), weiter);
        // The answer is Abbrechen in both rounds, in the open dialog as its initial value; only
        // the visibility tells the two outcomes apart.
        EXPECT_EQ(dlg.Antwort, MahnAntwort::Abbrechen);
    }
}

}  // namespace
