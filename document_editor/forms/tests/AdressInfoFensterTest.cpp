/*
 * Tests that address notes appear in the editor window when an address is entered, a document is
 * taken over or an invoice is printed, and that the answer given there lets the step go on or
 * stops it. The fixture builds a client with two addresses, hooks a real check into the editor and
 * lets scripted windows answer the dialogs. A test stores notes, sets the answers with antworten,
 * acts through keys and clicks, and then compares the titles collected in gezeigt with the state
 * of the document.
 */
#include "addresses/infos/AdressInfoPruefung.h"
#include "addresses/infos/forms/InfoRegistration.h"
#include "addresses/infos/forms/TDlgAdresseInfo.h"
#include "document_editor/AdressInfoHaken.h"
#include "document_editor/forms/TFormBeleg.h"
#include "document_editor/forms/tests/EditorMandant.h"
#include "documents/tests/BelegFixture.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/Typing.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

namespace {

using vx::db::State;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Moment sets of a note: bit 0 a document created or taken over, bit 1 a document printed.
constexpr int kAnlage = 1 << 0;
constexpr int kDruck = 1 << 1;
// The group set of invoices (group 4).
constexpr int kRechnungen = 1 << 3;

// The editor window with the address notes of the run hooked in as the program does it: the
// check shows each note in the note dialog, which the test answers.
class AdressInfoFensterTest : public vx::test::BelegFixture {
protected:
    // The order matters: the client and its addresses exist before the editor opens on them, and
    // the check has its dialog before the editor's hooks can call it.
    AdressInfoFensterTest() : check(*dm) {
        vx::test::editorMandantEinrichten(*dm, QDate(2026, 1, 1));
        for (const auto& [id, name] : {std::pair{2000, "Muster GmbH"}, std::pair{2001, "Berger"}})
            vx::test::addPlain(*dm->TAdressen, {{"ID", id},
                                                {"MatchCode", QString::fromUtf8(name).toUpper()},
                                                {"GruppeIDa", "K"},
                                                {"Name1", name},
                                                {"Plz", "50667"},
                                                {"Ort", "Köln"},
                                                {"LandIDa", "D"},
                                                {"WaehrungIDa", "EUR"}});
        // Both cursors are refreshed so that they see the addresses just added.
        for (vx::db::Table* t : {dm->TAdressen, dm->TAdressenLink})
            t->refresh();
        vx::addresses::installInfoDialog(check);
        form = std::make_unique<TFormBeleg>(module);
        // The hooks get the check through a callback that captures this fixture, so the editor
        // must not outlive it.
        vx::beleg::AdressInfoHakenSetzen(form->adresse(), form->takeOver().hooks, form->ausgabe(),
                                         [this] { return &check; });
        form->show();
        aktiv();
    }
    // Members are destroyed in reverse order, which would take the scripted windows away before
    // the editor. Resetting the editor first lets it close while the windows and the check still
    // exist.
    ~AdressInfoFensterTest() override { form.reset(); }

    // An open note of `adresse` titled `titel` for the moments and document groups given.
    void note(int adresse, const char* titel, int momente, int druckGruppen = 0) {
        vx::db::Table& t = *dm->TAdresseInfos;
        // A range left on the table is lifted first, so the note is added without regard to it.
        t.cancelRange();
        // The values are bit sets: kAnlage stores 1, kDruck 2, and kRechnungen 8, where bit 3
        // stands for group 4. A druckGruppen of 0 is stored as null and not as 0.
        vx::test::addPlain(t, {{"AdresseID", adresse},
                               {"Erledigt", 0},
                               {"Datum", QDate(2026, 4, 1)},
                               {"Bezeichnung", QString::fromUtf8(titel)},
                               {"Option1", momente},
                               {"Belege2", druckGruppen ? QVariant(druckGruppen) : QVariant()}});
        t.refresh();
    }
    // The note dialog answers "Weiter" or "Abbrechen" and records each note it showed.
    void antworten(std::deque<bool> weiter) {
        // Answers are used up in order, one for each note shown; once none are left, a further
        // note is answered with "Weiter". {true, false} therefore accepts the first note, refuses
        // the second and accepts a third.
        antworten_ = std::move(weiter);
        windows.onModal(QStringLiteral("TDlgAdresseInfo"), [this](vx::ui::Form& f) {
            auto& dlg = static_cast<TDlgAdresseInfo&>(f);
            // The title is recorded before the click, so a refused note is in the list too.
            gezeigt << dlg.EditBezeichnung->text();
            const bool weiter = antworten_.empty() || antworten_.front();
            if (!antworten_.empty())
                antworten_.pop_front();
            (weiter ? dlg.ButtonOK : dlg.ButtonAbbrechen)->click();
            return dlg.modalResult();
        });
    }
    // Focus changes take effect only in an active window, and a modal dialog takes the activation
    // away. The helper is therefore called again after steps that open one.
    void aktiv() {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // A new invoice, dated and numbered, waiting for its address.
    void neueRechnung() {
        // The kind dialog is answered through its button for kind 4 before the key that opens it
        // is sent.
        windows.onModal(QStringLiteral("TDlgBelegArt"), [](vx::ui::Form& dlg) {
            dlg.findChild<QPushButton*>(QStringLiteral("ButtonArt4"))->click();
            return dlg.modalResult();
        });
        form->VorgemerkteTaste(Qt::Key_F2);
        aktiv();
        ASSERT_EQ(belege().state(), State::Insert);
        form->EditBelegeBelegDatum->setFocus();
        form->EditBelegeBelegDatum->selectAll();
        vx::test::type(form->EditBelegeBelegDatum, QStringLiteral("01.04.2026"));
        // Leaving the date field completes the date, and the number checked below has to be there
        // before an address is entered.
        form->EditMatchCode->setFocus();
        QApplication::processEvents();
        ASSERT_GT(f("ID").asInteger(), 0);
    }
    // Types the address number into the document and leaves the field.
    void adresseEingeben(const QString& nummer) {
        form->EditAdresseID->setFocus();
        form->EditAdresseID->selectAll();
        vx::test::type(form->EditAdresseID, nummer);
        // The address is taken on leaving the field, not while typing, so the focus moves on and
        // the pending events are run.
        form->EditMatchCode->setFocus();
        QApplication::processEvents();
        aktiv();
    }
    // A saved invoice 4001 of address 2000, which prints with its total.
    void gespeicherteRechnung() {
        vx::test::addPlain(belege(), {{"GruppeID", 4},
                                      {"ID", 4001},
                                      {"ArtID", 4},
                                      {"Status", 1},
                                      {"AdresseID", 2000},
                                      {"MatchCode", "MUSTER GMBH"},
                                      {"Belegdatum", QDate(2026, 4, 1)},
                                      {"WaehrungIDa", "EUR"},
                                      {"Summendruck", true}});
        belege().refresh();
        // Locating the record makes it the current one, on which the take-over and the print
        // button work.
        ASSERT_TRUE(belege().locate("GruppeID;ID", {4, 4001}));
    }

    vx::addresses::AdressInfoPruefung check;
    std::unique_ptr<TFormBeleg> form;
    vx::test::ScriptedWindows windows;
    // Titles of the notes shown, in the order they appeared; a test reads it to see both which
    // notes came and how often.
    QStringList gezeigt;

private:
    std::deque<bool> antworten_;
};

TEST_F(AdressInfoFensterTest, AnAddressEnteredShowsItsNoteOnceAndAbbrechenLeavesItOut) {
    note(2000, "Nur gegen Vorkasse", kAnlage);
    note(2001, "Mahnsperre", kAnlage);
    neueRechnung();
    // The first answer is for address 2000, the second for 2001; the return to the unchanged field
    // between them must use up neither.
    antworten({true, false});
    adresseEingeben(QStringLiteral("2000"));
    EXPECT_EQ(gezeigt, QStringList{QStringLiteral("Nur gegen Vorkasse")});
    EXPECT_EQ(f("AdresseID").asInteger(), 2000);
    EXPECT_EQ(f("MatchCode").asString(), QStringLiteral("MUSTER GMBH"));
    // Back into the field and out again without a change: the address is not taken again.
    form->EditAdresseID->setFocus();
    form->EditMatchCode->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(gezeigt.size(), 1);

    // "Abbrechen" on the other address's note: it is not taken, as one not chosen.
    adresseEingeben(QStringLiteral("2001"));
    EXPECT_EQ(gezeigt,
              (QStringList{QStringLiteral("Nur gegen Vorkasse"), QStringLiteral("Mahnsperre")}));
    // The refused address leaves the field null and does not bring back 2000, while the new
    // invoice stays open for another entry.
    EXPECT_TRUE(f("AdresseID").isNull());
    EXPECT_NE(f("MatchCode").asString(), QStringLiteral("BERGER"));
    EXPECT_EQ(belege().state(), State::Insert);
}

// The source invoice belongs to address 2000, so its note comes up during the take-over although
// no address is typed.
TEST_F(AdressInfoFensterTest, AbbrechenOnTheNoteCancelsTheTakeOver) {
    note(2000, "Nur gegen Vorkasse", kAnlage);
    gespeicherteRechnung();
    windows.onModal(QStringLiteral("TDlgBelegArt"), [](vx::ui::Form& dlg) {
        dlg.findChild<QPushButton*>(QStringLiteral("ButtonArt8"))->click();
        return dlg.modalResult();
    });
    antworten({false});
    form->VorgemerkteTaste(Qt::Key_F4);
    aktiv();
    EXPECT_EQ(gezeigt, QStringList{QStringLiteral("Nur gegen Vorkasse")});
    // The order is part of the test: the kind is chosen first and the note follows.
    EXPECT_EQ(windows.shown(),
              (QStringList{QStringLiteral("TDlgBelegArt"), QStringLiteral("TDlgAdresseInfo")}));
    // Nothing was appended: the table is browsing and still stands on the source invoice 4001.
    EXPECT_EQ(belege().state(), State::Browse);
    EXPECT_EQ(f("GruppeID").asInteger(), 4);
    EXPECT_EQ(f("ID").asInteger(), 4001);
}

TEST_F(AdressInfoFensterTest, AbbrechenOnTheNoteCancelsTheOutputAndWeiterPrints) {
    vx::test::NotierterDruck drucker;
    ASSERT_NO_FATAL_FAILURE(vx::test::rechnungsDruckEinrichten(*dm));
    // Only for printing invoices; a note for creating documents stays silent here.
    note(2000, "Rechnung per Post", kDruck, kRechnungen);
    // This note has the creation bit alone. If the moment were ignored, its title would show up in
    // the list checked below.
    note(2000, "Nur gegen Vorkasse", kAnlage);
    gespeicherteRechnung();
    // The recording printer takes the place of the real one, so a print can be seen by its channel
    // entries.
    form->druckMotor = [&drucker] { return &drucker; };
    // Two clicks, two answers: the first stops the output and the second lets it run.
    antworten({false, true});
    QTest::mouseClick(form->ToolButtonBelegDrucken, Qt::LeftButton);
    aktiv();
    EXPECT_EQ(gezeigt, QStringList{QStringLiteral("Rechnung per Post")});
    // An empty channel list proves that the refusal came before any output was sent.
    EXPECT_TRUE(drucker.kanaele.isEmpty());
    QTest::mouseClick(form->ToolButtonBelegDrucken, Qt::LeftButton);
    aktiv();
    // The note is asked again on the second click; a refusal is not remembered.
    EXPECT_EQ(gezeigt.size(), 2);
    // One entry for channel 0 shows that two clicks led to exactly one print.
    EXPECT_EQ(drucker.kanaele, QList<int>{0});
}

TEST_F(AdressInfoFensterTest, AFailingCheckNeverBlocksTakingTheAddress) {
    note(2000, "Nur gegen Vorkasse", kAnlage);
    // This viewer replaces the one the fixture installed and throws as soon as the note is to be
    // shown, as a locked record would.
    check.setViewer([](const QString&) -> std::unique_ptr<vx::addresses::InfoViewer> {
        throw vx::db::DbError(vx::db::ErrorCode::RecordLocked, QStringLiteral("Satz gesperrt"));
    });
    neueRechnung();
    // The expected message joins the text of the error with the place where it arose, so both
    // parts are matched from start to end.
    dialogs.expectMatch(MessageKind::Error,
                        QRegularExpression(QStringLiteral("^Satz gesperrt\nAuf Adress-Info prüfen "
                                                          "\\(2000-X0-BG4\\)\\.$")));
    adresseEingeben(QStringLiteral("2000"));
    dialogs.verifyAllUsed();
    // The error is reported, yet the address and its match code are filled in as if there had been
    // no note.
    EXPECT_EQ(f("AdresseID").asInteger(), 2000);
    EXPECT_EQ(f("MatchCode").asString(), QStringLiteral("MUSTER GMBH"));
}

}  // namespace
