/*
 * Checks how a new document gets its number and that no position is stored for good without its
 * document. The fixture registers the editor, lets the module registry create the window and
 * drives it with keys, typed text and scripted dialogs. The tests save before the date was left,
 * book while saving, have saves refused, and take documents over. They share one rule: leaving the
 * date numbers the document, and whatever needs a number earlier runs that same step or is
 * refused. Several tests loop over cases in one window and database, so later cases meet the
 * records of earlier ones.
 */
#include "core/employees/EmployeeRights.h"
#include "core/tools/Clock.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "document_editor/forms/tests/EditorMandant.h"
#include "documents/booking/tests/BuchungsFakes.h"
#include "documents/tests/BelegFixture.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TDlgSelect.h"
#include "shell/ModuleRegistry.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/Typing.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

using vx::db::State;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

class NeuerBelegTest : public vx::test::BelegFixture {
protected:
    // The master data is stored and refreshed before the editor is registered and created. The two
    // functions given to the registration return members of this fixture, so the registry has to
    // be shut down before those members go.
    NeuerBelegTest() {
        vx::test::editorMandantEinrichten(*dm, QDate(2026, 1, 1));
        vx::test::addPlain(*dm->TAdressen, {{"ID", 2000},
                                            {"MatchCode", "MUSTER"},
                                            {"GruppeIDa", "K"},
                                            {"Name1", "Muster GmbH"},
                                            {"LandIDa", "D"},
                                            {"WaehrungIDa", "EUR"},
                                            {"DebitorenKonto", 10000}});
        vx::test::addPlain(*dm->TArtikel, {{"IDa", "SCHRAUBE"},
                                           {"ArtikelTyp", 2},
                                           {"Bezeichnung", "Schraube"},
                                           {"TextInBeleg", 1},
                                           {"MwStSatzID", 1},
                                           {"WaehrungIDa", "EUR"},
                                           {"Bestand", 100.0},
                                           {"VKNetto", 0.10}});
        for (vx::db::Table* t : {dm->TAdressen, dm->TAdressenLink, dm->TArtikel})
            t->refresh();
        vx::beleg::registerDocumentEditor(
            c, [this] { return &module; }, [this] { return &motor; });
        EXPECT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormBeleg")));
        form = vx::beleg::formBeleg();
    }
    ~NeuerBelegTest() override {
        // Shutdown runs before the registry is cleared, and both run in the destructor's body,
        // while the catalogue, the print engine and the scripted windows still exist.
        vx::shell::ModuleRegistry::instance().runShutdown();
        vx::shell::ModuleRegistry::instance().clear();
    }
    // Waits until the window is really active, since the focus checks and typed input depend on
    // it. A failure leaves only this helper, so the tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    void zeigen() {
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    // The window sees the key first, the focused control only if the window passes it on.
    // Afterwards the editor is made active again, because a dialog raised by the key may have
    // taken that from it.
    void key(int k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        if (!form->previewKeyDown(e))
            QApplication::sendEvent(QApplication::focusWidget(), &e);
        QApplication::processEvents();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    // Scripts the kind dialog's answer and must come before the key that opens it.
    void art(int art) {
        windows.onModal(QStringLiteral("TDlgBelegArt"), [art](vx::ui::Form& dlg) {
            auto* b = dlg.findChild<QPushButton*>(QStringLiteral("ButtonArt%1").arg(art));
            EXPECT_TRUE(b) << art;
            if (b)
                b->click();
            return dlg.modalResult();
        });
    }
    // Scripts button ButtonSave`knopf` of the save dialog: the tests use 1 for a plain save and 3
    // for saving and booking. Must come before the click on ButtonSpeichern.
    void wahl(int knopf) {
        windows.onModal(QStringLiteral("TDlgSpeichern"), [knopf](vx::ui::Form& dlg) {
            auto* b = dlg.findChild<QPushButton*>(QStringLiteral("ButtonSave%1").arg(knopf));
            EXPECT_TRUE(b);
            if (b)
                b->click();
            return dlg.modalResult();
        });
    }
    // Needs the positions page to be active. Going back to the article edit at the end leaves the
    // quantity, so the typed value is taken over.
    void position(const char* nummer, const char* menge) {
        form->ButtonRNew->click();
        vx::test::type(form->EditArtikelIDa, QString::fromLatin1(nummer));
        form->EditMenge->setFocus();
        vx::test::type(form->EditMenge, QString::fromLatin1(menge));
        form->EditArtikelIDa->setFocus();
    }
    // Stored positions whose document is not stored.
    int ohneKopf() {
        // Counts the positions that have no BelegID or whose pair of group and number finds no
        // document; a position of (4, 4000) needs a stored document (4, 4000). The documents are
        // read by a separate cursor, so the editor's record stays where it is, but the cursor
        // own() is left at its end.
        vx::db::Table& p = own();
        p.refresh();
        vx::db::Table k(*dm->database());
        k.setFolder(belege().folder());
        k.setTableName(QStringLiteral("Belege"));
        k.open();
        int n = 0;
        for (p.first(); !p.eof(); p.next()) {
            const QVariant id = p.fieldByName(QStringLiteral("BelegID")).value();
            if (!id.isValid() ||
                !k.locate("GruppeID;ID",
                          {p.fieldByName(QStringLiteral("BelegGruppeID")).value(), id}))
                ++n;
        }
        return n;
    }

    vx::ui::Catalogue c;
    vx::test::NotierterDruck motor;
    vx::test::ScriptedWindows windows;
    // Set from formBeleg() after the registry has created the window; the fixture does not delete
    // it itself.
    TFormBeleg* form = nullptr;
};

// A new document starts at its date; saving it or leaving its header numbers it when the date
// was never left, and every position is stored under that number.
TEST_F(NeuerBelegTest, ASaveBeforeNumberingNumbersTheDocumentAndKeepsEveryPosition) {
    // `positionen` serves twice: its length says how many positions are typed, and its texts are
    // what must be stored afterwards.
    struct Fall {
        const char* name;
        QStringList positionen;
    };
    for (const Fall& fall :
         {Fall{"head alone", {}}, Fall{"with positions", {"1=SCHRAUBE", "2=SCHRAUBE"}}}) {
        SCOPED_TRACE(fall.name);
        ASSERT_NO_FATAL_FAILURE(zeigen());
        art(4);
        key(Qt::Key_F2);
        ASSERT_EQ(belege().state(), State::Insert);
        EXPECT_EQ(form->focusWidget(), form->EditBelegeBelegDatum);
        // F2 leaves the document without a number and the focus in the date, the starting point
        // both cases need.
        EXPECT_TRUE(f("ID").isNull());
        // Written straight into the record, so the focus does not move and the date has still not
        // been left.
        f("AdresseID").setValue(2000);
        // Leaving the header for the positions numbers the document first.
        if (!fall.positionen.isEmpty()) {
            ASSERT_TRUE(form->PageControl->setActivePage(TFormBeleg::TabSheetPositionen));
            EXPECT_FALSE(f("ID").isNull());
            for (int i = 0; i < fall.positionen.size(); ++i)
                position("SCHRAUBE", "10");
        }
        wahl(1);
        form->ButtonSpeichern->click();
        ASSERT_EQ(belege().state(), State::Browse);
        const int id = f("ID").asInteger();
        // Only a lower bound, because both cases draw from the same range that begins at 4000 and
        // the second one gets a later number.
        EXPECT_GE(id, 4000);
        // The case without positions expects an empty list, so saving a head alone must not create
        // one.
        EXPECT_EQ(gespeichertePositionen(4, id), fall.positionen);
        EXPECT_EQ(ohneKopf(), 0);
        dialogs.verifyAllUsed();
    }
}

// "Speichern und Buchen" on a new invoice books it, or the user reads why not: booking's own
// refusal, or the print it needs first naming its missing definition, which opens.
TEST_F(NeuerBelegTest, SaveAndBookBooksTheInvoiceOrSaysWhyNot) {
    // `menge` null means that no position is entered, `meldungen` lists the dialogs of the case,
    // `posten` says whether the accounting call OPBuchen is expected, and `geoeffnet` names the
    // pickers that must open.
    struct Fall {
        const char* name;
        bool druck;
        const char* menge;
        QStringList meldungen;
        int status;
        bool posten;
        QStringList geoeffnet;
    };
    const QString drucken =
        QStringLiteral("Der Beleg muß vor dem Buchen erst gedruckt werden!\rJetzt drucken?");
    const Fall faelle[] = {
        {"booked", true, "10", {drucken, "Rechnung buchen?"}, 8, true, {}},
        {"refused without an amount",
         true,
         nullptr,
         {"Rechnungen und Gutschriften ohne oder mit negativer Summe können nicht gebucht "
          "werden!"},
         1,
         false,
         {}},
        {"no print definition",
         false,
         "10",
         {drucken, "Kein Druck für \"Rechnung\" definiert!"},
         1,
         false,
         {"DruckWaehlen"}},
    };
    vx::test::BuchungsFakes fakes(*dm);
    vx::documents::BuchungsDienste dienste = fakes.dienste();
    // Everything but printing runs on the fakes. The print service is carried over from the
    // window, so the real check for a print definition stays in play and the last case can fail on
    // it.
    dienste.druck = form->buchungsDienste.druck;
    form->buchungsDienste = dienste;
    ASSERT_NO_FATAL_FAILURE(vx::test::rechnungsDruckEinrichten(*dm));
    // The print definitions' list as the print-form subsystem registers it, noted here.
    const auto geoeffnet = std::make_shared<QStringList>();
    // The picker is registered in the shared catalogue and can outlast this test, so it holds the
    // list by shared pointer and not by reference to a local. It returns no choice, as if the user
    // had picked nothing.
    vx::ui::catalogue().addPicker(QStringLiteral("DruckWaehlen"),
                                  [geoeffnet](const vx::ui::PickRequest& r) {
                                      EXPECT_FALSE(r.takeMode);
                                      *geoeffnet << QStringLiteral("DruckWaehlen");
                                      return std::optional<QString>();
                                  });
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        geoeffnet->clear();
        // The client's print definition is cleared and not put back, so a case without one has to
        // come after the cases that print.
        if (!fall.druck) {
            vx::db::Table& mandanten = *dm->TMandanten;
            ASSERT_TRUE(mandanten.locate(QStringLiteral("ID"), {dm->Mandant.ID}));
            mandanten.edit();
            mandanten.fieldByName(QStringLiteral("Druck4")).clear();
            mandanten.post();
        }
        ASSERT_NO_FATAL_FAILURE(zeigen());
        art(4);
        key(Qt::Key_F2);
        f("AdresseID").setValue(2000);
        // The same account as the customer's DebitorenKonto, entered directly because the address
        // was not typed into its edit either.
        f("DebKredKonto").setValue(10000);
        // Without a position the sum stays 0, which is what the second case is refused for.
        if (fall.menge) {
            ASSERT_TRUE(form->PageControl->setActivePage(TFormBeleg::TabSheetPositionen));
            position("SCHRAUBE", fall.menge);
        }
        for (const QString& m : fall.meldungen) {
            // The two known questions are answered Yes; any other text is expected as an error and
            // closed with Ok.
            const bool frage = m == drucken || m == QStringLiteral("Rechnung buchen?");
            dialogs.expect(frage ? MessageKind::Confirmation : MessageKind::Error, m,
                           frage ? DialogResult::Yes : DialogResult::Ok);
        }
        wahl(3);
        form->ButtonSpeichern->click();
        // The invoice is saved in all three cases: a refused booking does not take the save back.
        ASSERT_EQ(belege().state(), State::Browse);
        dialogs.verifyAllUsed();
        const int id = f("ID").asInteger();
        // The number is read before the refresh and the invoice located again by it, so the status
        // checked is that of this very record as stored.
        belege().refresh();
        ASSERT_TRUE(belege().locate("GruppeID;ID", {4, id}));
        EXPECT_EQ(f("Status").asInteger(), fall.status);
        EXPECT_EQ(fakes.aufrufe.contains(QStringLiteral("OPBuchen")), fall.posten);
        EXPECT_EQ(*geoeffnet, fall.geoeffnet);
        // Cleared for the next case, which would otherwise still find the OPBuchen call of the
        // booked invoice.
        fakes.aufrufe.clear();
    }
}

// A save that cannot be done writes no position without its number, and one the record rules
// refuse keeps the positions with the document in the editor until it is saved or dropped.
TEST_F(NeuerBelegTest, AFailedSaveLeavesNoOrphanAndKeepsThePositionsInTheEditor) {
    // `danach` is what must be stored under the document's number at the end: both positions after
    // a second save, none after dropping it.
    struct Fall {
        const char* name;
        bool nochmal;  // saved again after the refusal; otherwise dropped
        QStringList danach;
    };
    for (const Fall& fall :
         {Fall{"saved again", true, {"1=SCHRAUBE", "2=SCHRAUBE"}}, Fall{"dropped", false, {}}}) {
        SCOPED_TRACE(fall.name);
        own().refresh();
        // Compared with a count taken now and not with 0, because the first case leaves its two
        // positions stored for the second.
        const qint64 vorher = own().recordCount();
        ASSERT_NO_FATAL_FAILURE(zeigen());
        art(4);
        key(Qt::Key_F2);
        f("AdresseID").setValue(2000);
        // Without a date nothing can be numbered: the save and the positions page say so.
        form->EditBelegeBelegDatum->clear();
        // One message belongs to the save and one to the change of page; each attempt has to
        // report the missing date by itself.
        dialogs.expect(MessageKind::Error, QStringLiteral("Geben Sie zuerst das Belegdatum ein!"))
            .expect(MessageKind::Error, QStringLiteral("Geben Sie zuerst das Belegdatum ein!"));
        form->ButtonSpeichern->click();
        EXPECT_FALSE(form->PageControl->setActivePage(TFormBeleg::TabSheetPositionen));
        dialogs.verifyAllUsed();
        EXPECT_EQ(belege().state(), State::Insert);
        EXPECT_EQ(form->focusWidget(), form->EditBelegeBelegDatum);
        own().refresh();
        EXPECT_EQ(own().recordCount(), vorher) << "nothing written";

        vx::test::type(form->EditBelegeBelegDatum, QStringLiteral("01.04.2026"));
        // Changing the page leaves the date just typed, so the document is numbered here and the
        // positions can start.
        ASSERT_TRUE(form->PageControl->setActivePage(TFormBeleg::TabSheetPositionen));
        position("SCHRAUBE", "10");
        position("SCHRAUBE", "20");
        // Remembered now, since a dropped document can no longer be asked for its number.
        const int id = f("ID").asInteger();
        // The record rules refuse the head: the positions stay with it in the editor.
        vx::core::BenutzerRechte().BelegSchreiben[4] = false;
        // With the write right for group 4 withdrawn, the save dialog is still answered, but
        // posting the head is refused.
        dialogs.expect(MessageKind::Error, QStringLiteral("Kein Zugriff!"));
        wahl(1);
        form->ButtonSpeichern->click();
        dialogs.verifyAllUsed();
        // The rights are shared beyond this window, so they are restored at once; the second save
        // and the next case need them.
        vx::core::BenutzerRechte().BelegSchreiben[4] = true;
        EXPECT_EQ(belege().state(), State::Insert);
        EXPECT_EQ(form->kontext().TBelegPositionen.recordCount(), 2);
        // The positions are already stored under the number while their head is not. That is why
        // dropping the document has to delete them as well, which the checks at the end of the
        // loop prove.
        EXPECT_EQ(gespeichertePositionen(4, id), (QStringList{"1=SCHRAUBE", "2=SCHRAUBE"}));

        if (fall.nochmal) {
            wahl(1);
            form->ButtonSpeichern->click();
        } else {
            // Answering No to the save question drops the document, and its positions must go with
            // it.
            dialogs.expect(MessageKind::Confirmation, QStringLiteral("Neuen Beleg speichern?"),
                           DialogResult::No);
            form->ButtonAbbrechen->click();
        }
        dialogs.verifyAllUsed();
        EXPECT_EQ(belege().state(), State::Browse);
        EXPECT_EQ(gespeichertePositionen(4, id), fall.danach);
        EXPECT_EQ(ohneKopf(), 0);
    }
}

// Saving a take-over before its date was left runs what leaving it runs: the number and the
// source's positions, which are saved with the new document.
TEST_F(NeuerBelegTest, SavingATakeOverBeforeItsDateWasLeftBringsAndKeepsThePositions) {
    // First stores an offer with two positions, which then serves as the source of the take-over.
    ASSERT_NO_FATAL_FAILURE(zeigen());
    art(1);
    key(Qt::Key_F2);
    f("AdresseID").setValue(2000);
    ASSERT_TRUE(form->PageControl->setActivePage(TFormBeleg::TabSheetPositionen));
    position("SCHRAUBE", "10");
    position("SCHRAUBE", "20");
    wahl(1);
    form->ButtonSpeichern->click();
    ASSERT_EQ(belege().state(), State::Browse);

    // The link to the source is asked in the shared choice dialog: "Neu".
    int verknuepfung = 0;
    windows.onModal(QStringLiteral("TDlgSelect"), [&verknuepfung](vx::ui::Form& dlg) {
        auto& d = static_cast<vx::ui::TDlgSelect&>(dlg);
        EXPECT_EQ(d.PanelHeadline->text(), QStringLiteral("Beleg-Verknüpfung"));
        ++verknuepfung;
        d.Button1->click();
        return d.modalResult();
    });
    art(2);
    // The offer is answered with No here; the take-over goes on all the same.
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Angebot erledigt?"),
                   DialogResult::No);
    key(Qt::Key_F4);
    dialogs.verifyAllUsed();
    EXPECT_EQ(verknuepfung, 1);
    ASSERT_EQ(belege().state(), State::Insert);
    EXPECT_EQ(form->focusWidget(), form->EditBelegeBelegDatum);
    // Right after F4 the order has no number, and the date, still focused, has not been left.
    EXPECT_TRUE(f("ID").isNull());
    // Scripted only now, after the dialogs of F4 were verified as used, so these two must come
    // from the save: it runs the step that leaving the date would have run.
    dialogs
        .expectMatch(MessageKind::Confirmation,
                     QRegularExpression(QStringLiteral("^Positionen übernehmen\\?")),
                     DialogResult::Ok)
        .expect(MessageKind::Information, QStringLiteral("2 Positionen übernommen!"));
    wahl(1);
    form->ButtonSpeichern->click();
    dialogs.verifyAllUsed();
    ASSERT_EQ(belege().state(), State::Browse);
    EXPECT_EQ(f("GruppeID").asInteger(), 2);
    // The positions are stored under the order's own group and number, not only under those of the
    // offer.
    EXPECT_EQ(gespeichertePositionen(2, f("ID").asInteger()),
              (QStringList{"1=SCHRAUBE", "2=SCHRAUBE"}));
    EXPECT_EQ(ohneKopf(), 0);
}

// A take-over back to an earlier kind writes the address lines afresh from the address; one
// forward keeps the source's lines.
TEST_F(NeuerBelegTest, ATakeOverBackToAnEarlierKindRewritesTheAddressLines) {
    // The order's Zeile2 differs on purpose from the customer's Name1, \"Muster GmbH\", so the
    // text found later tells whether it came from the order or from the address.
    vx::test::addPlain(belege(), {{"GruppeID", 2},
                                  {"ID", 7},
                                  {"ArtID", 2},
                                  {"Typ", 1},
                                  {"AdresseID", 2000},
                                  {"MatchCode", "MUSTER"},
                                  {"Zeile2", "Alter Name"},
                                  {"Status", 1},
                                  {"Belegdatum", QDate(2026, 4, 1)},
                                  {"WaehrungIDa", "EUR"}});
    belege().refresh();
    const vx::core::FixedClock heute(QDate(2026, 4, 10));
    ASSERT_NO_FATAL_FAILURE(zeigen());
    // From the order of kind 2, kind 1 is a step back and must end with the address's name, while
    // kind 4 is a step forward and must keep \"Alter Name\".
    struct Fall {
        int art;
        const char* zeile2;
    };
    // The link to the source is asked in the shared choice dialog: "Neu".
    int verknuepfung = 0;
    windows.onModal(QStringLiteral("TDlgSelect"), [&verknuepfung](vx::ui::Form& dlg) {
        auto& d = static_cast<vx::ui::TDlgSelect&>(dlg);
        EXPECT_EQ(d.PanelHeadline->text(), QStringLiteral("Beleg-Verknüpfung"));
        ++verknuepfung;
        d.Button1->click();
        return d.modalResult();
    });
    for (const Fall& fall : {Fall{1, "Muster GmbH"}, Fall{4, "Alter Name"}}) {
        SCOPED_TRACE(fall.art);
        // Goes back to the order in each pass, since the first pass leaves the editor on the
        // document it has just saved.
        ASSERT_TRUE(belege().locate("GruppeID;ID", {2, 7}));
        art(fall.art);
        if (fall.art == 4)
            dialogs.expect(MessageKind::Confirmation, QStringLiteral("Auftrag erledigt?"),
                           DialogResult::No);
        const int vorher = verknuepfung;
        key(Qt::Key_F4);
        EXPECT_EQ(verknuepfung, vorher + 1);
        ASSERT_EQ(belege().state(), State::Insert);
        // In both directions F4 first copies the source's line unchanged; the rewrite for the
        // earlier kind shows only after the save.
        EXPECT_EQ(f("Zeile2").asString(), QStringLiteral("Alter Name"));
        // Order 7 is stored without positions and so has no VAT rate at all, which is why the
        // invoice reports that a part invoice is not possible. The offer brings no such message.
        if (fall.art == 4)
            dialogs.expect(
                MessageKind::Information,
                QStringLiteral("Eine Abschlagsrechnung ist nicht möglich, da der Auftrag "
                               "nicht über genau einen MwSt-Satz verfügt."));
        wahl(1);
        form->ButtonSpeichern->click();
        dialogs.verifyAllUsed();
        ASSERT_EQ(belege().state(), State::Browse);
        EXPECT_EQ(f("Zeile2").asString(), QString::fromUtf8(fall.zeile2));
    }
}

// Whatever starts a position on a new document numbers it first, or refuses the position while
// it cannot be numbered.
TEST_F(NeuerBelegTest, APositionStartsOnlyOnANumberedHead) {
    // In the first pass the date set by F2 is kept, so numbering can succeed; in the second it is
    // cleared, so numbering must fail.
    for (const bool mitDatum : {true, false}) {
        SCOPED_TRACE(mitDatum ? "dated" : "without date");
        ASSERT_NO_FATAL_FAILURE(zeigen());
        art(4);
        key(Qt::Key_F2);
        f("AdresseID").setValue(2000);
        vx::db::Table& pos = form->kontext().TBelegPositionen;
        if (mitDatum) {
            // Appends on the table itself instead of clicking the button, to show that the
            // numbering hangs on the start of a position and not on one control.
            pos.append();
            EXPECT_EQ(pos.state(), State::Insert);
            ASSERT_FALSE(f("ID").isNull());
            // The position takes over the number the head was given a moment before, which works
            // only if numbering comes first.
            EXPECT_EQ(pos.fieldByName(QStringLiteral("BelegID")).asInteger(), f("ID").asInteger());
            pos.cancel();
        } else {
            form->EditBelegeBelegDatum->clear();
            dialogs.expect(MessageKind::Error,
                           QStringLiteral("Geben Sie zuerst das Belegdatum ein!"));
            // The refusal arrives as an exception out of append(), and the table is back in Browse
            // with no half-started position.
            EXPECT_THROW(pos.append(), vx::db::Aborted);
            EXPECT_EQ(pos.state(), State::Browse);
            EXPECT_TRUE(f("ID").isNull());
            EXPECT_EQ(form->focusWidget(), form->EditBelegeBelegDatum);
        }
        dialogs.verifyAllUsed();
        // Drops the unsaved head directly on the table, without the window's save question, so the
        // next pass can start with F2 again.
        belege().cancel();
    }
}

}  // namespace
