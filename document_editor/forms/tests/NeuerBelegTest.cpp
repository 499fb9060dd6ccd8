#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "document_editor/forms/tests/EditorMandant.h"
#include "documents/booking/tests/BuchungsFakes.h"
#include "documents/tests/BelegFixture.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/PageControl.h"
#include "shell/ModuleRegistry.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/Typing.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

using vx::db::State;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

class NeuerBelegTest : public vx::test::BelegFixture {
protected:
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
        vx::shell::ModuleRegistry::instance().runShutdown();
        vx::shell::ModuleRegistry::instance().clear();
    }
    void zeigen() {
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    void key(int k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        if (!form->previewKeyDown(e))
            QApplication::sendEvent(QApplication::focusWidget(), &e);
        QApplication::processEvents();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    void art(int art) {
        windows.onModal(QStringLiteral("TDlgBelegArt"), [art](vx::ui::Form& dlg) {
            auto* b = dlg.findChild<QPushButton*>(QStringLiteral("ButtonArt%1").arg(art));
            EXPECT_TRUE(b) << art;
            if (b)
                b->click();
            return dlg.modalResult();
        });
    }
    void wahl(int knopf) {
        windows.onModal(QStringLiteral("TDlgSpeichern"), [knopf](vx::ui::Form& dlg) {
            auto* b = dlg.findChild<QPushButton*>(QStringLiteral("ButtonSave%1").arg(knopf));
            EXPECT_TRUE(b);
            if (b)
                b->click();
            return dlg.modalResult();
        });
    }
    void position(const char* nummer, const char* menge) {
        form->ButtonRNew->click();
        vx::test::type(form->EditArtikelIDa, QString::fromLatin1(nummer));
        form->EditMenge->setFocus();
        vx::test::type(form->EditMenge, QString::fromLatin1(menge));
        form->EditArtikelIDa->setFocus();
    }
    // Stored positions whose document is not stored.
    int ohneKopf() {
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
    TFormBeleg* form = nullptr;
};

// A new document starts at its date; saving it or leaving its header numbers it when the date
// was never left, and every position is stored under that number.
TEST_F(NeuerBelegTest, ASaveBeforeNumberingNumbersTheDocumentAndKeepsEveryPosition) {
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
        EXPECT_TRUE(f("ID").isNull());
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
        EXPECT_GE(id, 4000);
        EXPECT_EQ(gespeichertePositionen(4, id), fall.positionen);
        EXPECT_EQ(ohneKopf(), 0);
        dialogs.verifyAllUsed();
    }
}

// "Speichern und Buchen" on a new invoice books it, or the user reads why not: booking's own
// refusal, or the print it needs first naming its missing definition, which opens.
TEST_F(NeuerBelegTest, SaveAndBookBooksTheInvoiceOrSaysWhyNot) {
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
    dienste.druck = form->buchungsDienste.druck;
    form->buchungsDienste = dienste;
    ASSERT_NO_FATAL_FAILURE(vx::test::rechnungsDruckEinrichten(*dm));
    // The print definitions' list as the print-form subsystem registers it, noted here.
    const auto geoeffnet = std::make_shared<QStringList>();
    vx::ui::catalogue().addPicker(QStringLiteral("DruckWaehlen"),
                                  [geoeffnet](const vx::ui::PickRequest& r) {
                                      EXPECT_FALSE(r.takeMode);
                                      *geoeffnet << QStringLiteral("DruckWaehlen");
                                      return std::optional<QString>();
                                  });
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        geoeffnet->clear();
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
        f("DebKredKonto").setValue(10000);
        if (fall.menge) {
            ASSERT_TRUE(form->PageControl->setActivePage(TFormBeleg::TabSheetPositionen));
            position("SCHRAUBE", fall.menge);
        }
        for (const QString& m : fall.meldungen) {
            const bool frage = m == drucken || m == QStringLiteral("Rechnung buchen?");
            dialogs.expect(frage ? MessageKind::Confirmation : MessageKind::Error, m,
                           frage ? DialogResult::Yes : DialogResult::Ok);
        }
        wahl(3);
        form->ButtonSpeichern->click();
        ASSERT_EQ(belege().state(), State::Browse);
        dialogs.verifyAllUsed();
        const int id = f("ID").asInteger();
        belege().refresh();
        ASSERT_TRUE(belege().locate("GruppeID;ID", {4, id}));
        EXPECT_EQ(f("Status").asInteger(), fall.status);
        EXPECT_EQ(fakes.aufrufe.contains(QStringLiteral("OPBuchen")), fall.posten);
        EXPECT_EQ(*geoeffnet, fall.geoeffnet);
        fakes.aufrufe.clear();
    }
}

}  // namespace
