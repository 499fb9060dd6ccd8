#include "core/employees/EmployeeRights.h"
#include "document_editor/forms/TFormBeleg.h"
#include "document_editor/forms/TFormBelegWizard.h"
#include "document_editor/forms/WizardRegistration.h"
#include "documents/tests/BelegFixture.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/PageControl.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/Typing.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

using vx::db::State;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Counts the editor's outputs of a document.
class DruckZaehler : public vx::documents::DruckDienst {
public:
    void BelegDrucken(const vx::documents::BelegDaten&) override {}
    bool BelegAusgeben(int kanal) override {
        kanaele << kanal;
        return true;
    }
    QList<int> kanaele;
};

// The wizard on the editor of a client with one customer and two articles, one of them a lot
// article; every group may be written, numbers come from one range from 2026 on.
class TFormBelegWizardTest : public vx::test::BelegFixture {
protected:
    TFormBelegWizardTest() {
        add(*dm->TMwStSaetze, {{"ID", 1}, {"MwStSatzAlt", 19.0}});
        add(*dm->TWaehrungen, {{"IDa", "EUR"}, {"Umrechnung", 1.0}, {"NachkommaStellen", 2}});
        dm->Mandant.LandIDa = QStringLiteral("D");
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        vx::db::Table& nummern = *dm->TMandantNummern;
        nummern.append();
        nummern.fieldByName(QStringLiteral("MandantID")).setValue(dm->Mandant.ID);
        nummern.fieldByName(QStringLiteral("Code")).setValue(2);
        nummern.fieldByName(QStringLiteral("AbDatum")).setValue(QDate(2026, 1, 1));
        for (int g = 1; g <= 10; ++g)
            nummern.fieldByName(QStringLiteral("Nummer%1").arg(g)).setValue(1000 * g);
        nummern.post();
        vx::test::addPlain(*dm->TAdressen, {{"ID", 2000},
                                            {"MatchCode", "MUSTER"},
                                            {"GruppeIDa", "K"},
                                            {"Name1", "Muster GmbH"},
                                            {"Strasse", "Domstr. 1"},
                                            {"Plz", "50667"},
                                            {"Ort", "Köln"},
                                            {"LandIDa", "D"},
                                            {"WaehrungIDa", "EUR"}});
        ware("SCHRAUBE", 2, "Schraube M4", 0.10);
        ware("CHARGE", 9, "Farbe nach Charge", 4.00);
        for (vx::db::Table* t : {dm->TAdressen, dm->TAdressenLink, dm->TArtikel})
            t->refresh();
        auto& r = vx::core::BenutzerRechte();
        r.BelegLesen.fill(true);
        r.BelegSchreiben.fill(true);
        r.BelegLesenKennungen = vx::core::kBelegGruppenKennungen;
        editor = std::make_unique<TFormBeleg>(module);
        editor->buchungsDienste.druck = &druck;
    }
    ~TFormBelegWizardTest() override {
        wizard.reset();
        if (dm->TBelegPositionen->state() != State::Browse)
            dm->TBelegPositionen->cancel();
        try {
            if (belege().state() != State::Browse)
                belege().cancel();
        } catch (const vx::db::Aborted&) {
            // A number that stays used keeps the document as an aborted entry.
        }
        editor.reset();
    }

    void ware(const char* ida, int typ, const char* text, double preis) {
        vx::test::addPlain(*dm->TArtikel, {{"IDa", ida},
                                           {"ArtikelTyp", typ},
                                           {"Bezeichnung", text},
                                           {"TextInBeleg", 1},
                                           {"MwStSatzID", 1},
                                           {"WaehrungIDa", "EUR"},
                                           {"Bestand", 100.0},
                                           {"VKNetto", preis}});
    }
    // The shell's new document of kind `art`, and the wizard shown on it.
    void zeigen(int art) {
        belege().append();
        f("GruppeID").setValue(vx::documents::BelegArtGruppe(art));
        f("ArtID").setValue(art);
        f("Belegdatum").setValue(QDate(2026, 4, 1));
        wizard = std::make_unique<TFormBelegWizard>(*editor);
        wizard->show();
        aktiv();
    }
    void aktiv() {
        wizard->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(wizard.get()));
    }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, k, mods);
        if (!wizard->previewKeyDown(e))
            QApplication::sendEvent(QApplication::focusWidget(), &e);
        QApplication::processEvents();
    }
    // Types into a field and leaves it for the next one.
    void eingabe(vx::ui::DbEdit* edit, const char* text) {
        edit->setFocus();
        edit->selectAll();
        vx::test::type(edit, QString::fromUtf8(text));
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
    }
    int schritt() { return wizard->PageControl->activePageIndex(); }
    QWidget* control(const char* name) {
        return wizard->findChild<QWidget*>(QString::fromLatin1(name));
    }
    // Steps 1 and 2: the customer by match code and one position of screws.
    void bisSchrittDrei() {
        eingabe(wizard->EditMatchCode, "MUSTER");
        key(Qt::Key_F2);
        ASSERT_EQ(schritt(), TFormBelegWizard::TabSheetPositionen);
        eingabe(wizard->EditArtikelIDa, "SCHRAUBE");
        eingabe(wizard->EditMenge, "10");
        key(Qt::Key_F2);
        ASSERT_EQ(schritt(), TFormBelegWizard::TabSheetFuss);
    }

    DruckZaehler druck;
    std::unique_ptr<TFormBeleg> editor;
    std::unique_ptr<TFormBelegWizard> wizard;
    vx::test::ScriptedWindows windows;
};

TEST_F(TFormBelegWizardTest, TheStepsShowTheirTabsAndButtonsOneAfterTheOther) {
    zeigen(4);
    EXPECT_EQ(wizard->helpCode(), 30400);
    EXPECT_FALSE(wizard->PageControl->isPageVisible(TFormBelegWizard::TabSheetPositionen));
    EXPECT_FALSE(wizard->PageControl->isPageVisible(TFormBelegWizard::TabSheetFuss));
    EXPECT_FALSE(wizard->ButtonZurueck->isVisible());
    EXPECT_FALSE(wizard->ButtonPosNew->isVisible());
    EXPECT_TRUE(wizard->EditMatchCode->hasFocus());
    EXPECT_FALSE(control("EditName1")->isEnabled()) << "the new address rests";

    eingabe(wizard->EditMatchCode, "MUSTER");
    EXPECT_TRUE(wizard->MemoAnschrift->toPlainText().contains(QStringLiteral("Muster GmbH")));
    key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(schritt(), TFormBelegWizard::TabSheetPositionen);
    EXPECT_EQ(f("ID").asInteger(), 4000) << "step 1 numbers the invoice";
    EXPECT_TRUE(wizard->ButtonZurueck->isVisible() && wizard->ButtonZurueck->isEnabled());
    EXPECT_TRUE(wizard->ButtonPosNew->isVisible());
    EXPECT_TRUE(wizard->EditArtikelIDa->hasFocus());

    wizard->ButtonZurueck->click();
    EXPECT_EQ(schritt(), TFormBelegWizard::TabSheetKopf);
    EXPECT_FALSE(wizard->ButtonZurueck->isEnabled());
    key(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(schritt(), TFormBelegWizard::TabSheetPositionen);
    eingabe(wizard->EditArtikelIDa, "SCHRAUBE");
    eingabe(wizard->EditMenge, "10");
    key(Qt::Key_F2);
    EXPECT_EQ(schritt(), TFormBelegWizard::TabSheetFuss);
    EXPECT_EQ(wizard->ButtonWeiter->text(), QStringLiteral("&Drucken"));
    EXPECT_TRUE(wizard->EditAnzahlung->hasFocus());
    // The address memo moved beside the document number.
    EXPECT_TRUE(wizard->GroupBoxFuss->isAncestorOf(wizard->MemoAnschrift));
}

TEST_F(TFormBelegWizardTest, OnTheLastStepF2PrintsAndCtrlEnterDoesNot) {
    zeigen(4);
    bisSchrittDrei();
    key(Qt::Key_Return, Qt::ControlModifier);
    key(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(schritt(), TFormBelegWizard::TabSheetFuss);
    EXPECT_EQ(belege().state(), State::Insert);

    // Closing after the print still asks; No keeps the wizard open on the saved document.
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Erfassung abbrechen?"),
                   DialogResult::No);
    key(Qt::Key_F2);
    dialogs.verifyAllUsed();
    EXPECT_EQ(belege().state(), State::Browse);
    EXPECT_TRUE(wizard->isVisible());
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Erfassung abbrechen?"),
                   DialogResult::Yes);
    key(Qt::Key_F2);
    dialogs.verifyAllUsed();
    EXPECT_EQ(wizard->modalResult(), DialogResult::Ok);
}

TEST_F(TFormBelegWizardTest, TheLotControlsFollowTheCurrentPositionsArticle) {
    struct Case {
        bool lose;
        int art;
        const char* artikel;
        bool shown;
    };
    const Case cases[] = {{true, 3, "CHARGE", true},
                          {true, 3, "SCHRAUBE", false},
                          {true, 4, "CHARGE", false},
                          {false, 3, "CHARGE", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.artikel) + " " + std::to_string(c.art));
        setSystemSwitches(c.lose ? "ArtikelLose=1" : "ArtikelLose=0");
        zeigen(c.art);
        eingabe(wizard->EditMatchCode, "MUSTER");
        key(Qt::Key_F2);
        ASSERT_EQ(schritt(), TFormBelegWizard::TabSheetPositionen);
        EXPECT_FALSE(wizard->EditLosID->isVisible());
        eingabe(wizard->EditArtikelIDa, c.artikel);
        EXPECT_EQ(wizard->EditLosID->isVisible(), c.shown);
        EXPECT_EQ(control("SpeedButtonLosID")->isVisible(), c.shown);
        EXPECT_EQ(control("ButtonLosID")->isVisible(), c.shown);
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Erfassung abbrechen?"),
                       DialogResult::Yes);
        wizard->ButtonAbbrechen->click();
        dialogs.verifyAllUsed();
        EXPECT_EQ(wizard->modalResult(), DialogResult::Cancel);
        wizard.reset();
    }
}

// The shell's command: the kind dialog, the wizard up to the print, and the saved document.
TEST_F(TFormBelegWizardTest, TheShellsCommandEntersADocumentUpToItsPrint) {
    windows.onModal(QStringLiteral("TDlgBelegArt"), [](vx::ui::Form& dlg) {
        dlg.findChild<QPushButton*>(QStringLiteral("ButtonArt1"))->click();
        return dlg.modalResult();
    });
    windows.onModal(QStringLiteral("TFormBelegWizard"), [this](vx::ui::Form& dlg) {
        wizard.reset(static_cast<TFormBelegWizard*>(&dlg));
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Beleg-Assistent: Angebot"));
        aktiv();
        bisSchrittDrei();
        dialogs.expect(MessageKind::Confirmation, QStringLiteral("Erfassung abbrechen?"),
                       DialogResult::Yes);
        wizard->ButtonWeiter->click();
        const DialogResult r = dlg.modalResult();
        (void)wizard.release();
        return r;
    });
    vx::beleg::BelegWizardAusfuehren(*editor, nullptr);
    dialogs.verifyAllUsed();
    // The output is the editor's print and booking after a save, not the bare print of the
    // booking services (the program's test follows it to the booked invoice).
    EXPECT_TRUE(druck.kanaele.isEmpty());
    EXPECT_EQ(belege().state(), State::Browse);
    EXPECT_EQ(f("GruppeID").asInteger(), 1);
    EXPECT_EQ(f("AdresseID").asInteger(), 2000);
    EXPECT_EQ(f("ID").asInteger(), 1000);
}

}  // namespace
