// The warehouses in the program: "Datenbank" -> "Lagerorte" opens the warehouse list, from a
// warehouse its places, where "Neue Lagerplätze anlegen" generates places; the article
// editor's place button chooses a place through the same windows.
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/DocumentClient.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "articles/forms/ArticleListRegistration.h"
#include "articles/forms/TFormArtikel.h"
#include "document_editor/PositionFeldRegeln.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbGrid.h"
#include "shell/ModuleRegistry.h"
#include "stock/forms/TDlgLager.h"
#include "stock/forms/TDlgLagerPlatz.h"
#include "stock/forms/TFormLager.h"
#include "stock/forms/TFormLagerOrte.h"
#include "stock/warehouse/TDatenModulLager.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

class LagerorteImProgrammTest : public vx::test::ClientFixture {
protected:
    LagerorteImProgrammTest()
        : ClientFixture(vx::test::ClientStage::LoggedIn, "Lager=1\nMultiLager=1\n"), client(*dm) {
        vx::test::registerProgramWindows();
    }
    ~LagerorteImProgrammTest() override { vx::test::endProgramWindows(); }

    vx::app::ClientAssembly client;
    vx::test::ScriptedWindows windows;
};

TEST_F(LagerorteImProgrammTest, TheMenuOpensTheWarehousesWhosePlacesAreGenerated) {
    ASSERT_TRUE(vx::ui::catalogue().hasCommand(QStringLiteral("LagerOrte1")));
    windows.onModal(QStringLiteral("TFormLagerOrte"), [](vx::ui::Form& f) {
        auto& liste = static_cast<TFormLagerOrte&>(f);
        EXPECT_EQ(liste.windowTitle(), QStringLiteral("Lagerorte"));
        EXPECT_EQ(liste.helpCode(), 25000);
        vx::db::Table& orte = *liste.table();
        orte.append();
        orte.fieldByName("IDa").setValue(QStringLiteral("HL"));
        orte.fieldByName("Bezeichnung").setValue(QStringLiteral("Halle"));
        orte.post();
        liste.ButtonLager->click();
        return DialogResult::Cancel;
    });
    windows.onModal(QStringLiteral("TFormLager"), [](vx::ui::Form& f) {
        auto& plaetze = static_cast<TFormLager&>(f);
        EXPECT_EQ(plaetze.windowTitle(), QStringLiteral("Lagerplätze: HL - Halle"));
        plaetze.ButtonAnlegen->click();
        EXPECT_EQ(plaetze.table()->recordCount(), 4);
        return DialogResult::Cancel;
    });
    windows.onModal(QStringLiteral("TDlgLager"), [](vx::ui::Form& f) {
        auto& dlg = static_cast<TDlgLager&>(f);
        dlg.EditVon[0]->setText(QStringLiteral("1"));
        dlg.EditBis[0]->setText(QStringLiteral("1"));
        dlg.EditVon[1]->setText(QStringLiteral("1"));
        dlg.EditBis[1]->setText(QStringLiteral("1"));
        dlg.EditVon[2]->setText(QStringLiteral("1"));
        dlg.EditBis[2]->setText(QStringLiteral("4"));
        for (QLineEdit* e : {dlg.EditBreit, dlg.EditHoch, dlg.EditTief})
            e->setText(QStringLiteral("500"));
        dlg.ButtonOK->click();
        return dlg.modalResult();
    });
    dialogs.expect(MessageKind::Information, QStringLiteral("4 neue Lagerplätze angelegt!"));
    EXPECT_TRUE(vx::ui::catalogue().run(QStringLiteral("LagerOrte1")));

    // The article editor's choice: the warehouse, then one of its places.
    windows.onModal(QStringLiteral("TFormLagerOrte"), [](vx::ui::Form& f) {
        auto& liste = static_cast<TFormLagerOrte&>(f);
        EXPECT_EQ(liste.windowTitle(), QStringLiteral("Lagerort auswählen"));
        EXPECT_TRUE(liste.table()->findKey({QStringLiteral("HL")}));
        liste.ToolButtonTake->click();
        return liste.modalResult();
    });
    windows.onModal(QStringLiteral("TFormLager"), [](vx::ui::Form& f) {
        auto& plaetze = static_cast<TFormLager&>(f);
        plaetze.table()->last();
        plaetze.ToolButtonTake->click();
        return plaetze.modalResult();
    });
    EXPECT_EQ(vx::ui::catalogue().pick(QStringLiteral("ChooseLagerPlatz"), {nullptr, true, {}}),
              QStringLiteral("HL\t  1\t  1\t  4"));
}

// The article list's page "Lager": "Neuen Lagerplatz zuweisen" puts the current article on a
// free level of a chosen warehouse, divided in the width dialog, and the page shows the place.
TEST_F(LagerorteImProgrammTest, TheArticleListPutsItsArticleOnAPlace) {
    vx::test::addPlain(*dm->TArtikel, {{"IDa", "A1"}, {"SuchBegriff", "Schraube"}});
    dm->TArtikel->refresh();
    {
        vx::core::OptionalModules modules(*dm);
        vx::stock::TDatenModulLager* m = vx::stock::CheckDMLager(modules);
        ASSERT_TRUE(m);
        add(m->TLagerOrte, {{"IDa", "HL"}, {"Bezeichnung", "Halle"}});
        vx::test::addPlain(
            m->TLager,
            {{"LagerOrtIDa", "HL"}, {"Regal", "  1"}, {"Boden", "  1"}, {"PlatzX", 1000}});
        vx::stock::FreeDMLager(modules);
    }
    vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
    ASSERT_TRUE(registry.create(QStringLiteral("TFormArtikel")));
    TFormArtikel* list = vx::articles::formArtikel();
    ASSERT_NE(list, nullptr);
    list->show();
    ASSERT_TRUE(list->PageControl->isTabVisible(TFormArtikel::TabSheetLager));
    ASSERT_TRUE(dm->TArtikel->locate(QStringLiteral("IDa"), {QStringLiteral("A1")}));
    list->PageControl->setCurrentIndex(TFormArtikel::TabSheetLager);
    ASSERT_TRUE(list->ButtonTNew->isEnabled());
    EXPECT_EQ(list->DBGridLager->model()->rowCount(), 0);

    windows.onModal(QStringLiteral("TFormLagerOrte"), [](vx::ui::Form& f) {
        auto& liste = static_cast<TFormLagerOrte&>(f);
        EXPECT_TRUE(liste.table()->findKey({QStringLiteral("HL")}));
        liste.ToolButtonTake->click();
        return liste.modalResult();
    });
    windows.onModal(QStringLiteral("TFormLager"), [](vx::ui::Form& f) {
        auto& plaetze = static_cast<TFormLager&>(f);
        plaetze.table()->first();
        plaetze.ToolButtonTake->click();
        return plaetze.modalResult();
    });
    windows.onModal(QStringLiteral("TDlgLagerPlatz"), [](vx::ui::Form& f) {
        auto& dlg = static_cast<TDlgLagerPlatz&>(f);
        dlg.EditBreite->setText(QStringLiteral("250"));
        dlg.SpinAnzahl->setValue(2);
        dlg.ButtonSpeichern->click();
        return dlg.modalResult();
    });
    list->ButtonTNew->click();
    dialogs.verifyAllUsed();
    EXPECT_EQ(windows.shown(),
              (QStringList{QStringLiteral("TFormLagerOrte"), QStringLiteral("TFormLager"),
                           QStringLiteral("TDlgLagerPlatz")}));
    EXPECT_EQ(list->DBGridLager->model()->rowCount(), 1);
    EXPECT_EQ(rowsOf(*dm->TArtikel, "IDa", QStringLiteral("A1")), 1);
    vx::db::Table zeilen(*dm->database());
    zeilen.setFolder(dm->TArtikel->folder());
    zeilen.setTableName(QStringLiteral("LagerArtikel"));
    zeilen.open();
    ASSERT_TRUE(zeilen.findKey({1}));
    EXPECT_EQ(zeilen.fieldByName("ArtikelIDa").asString(), QStringLiteral("A1"));
    EXPECT_EQ(zeilen.fieldByName("Platz").asString(), QStringLiteral(" 1A"));
    list->hide();
}

// An order's position shows the article's stock over its places and the open orders of other
// documents in the editor's status bar.
TEST_F(LagerorteImProgrammTest, TheEditorShowsTheStockLineOfAnOrdersArticle) {
    vx::test::grantAllDocumentRights();
    vx::test::addEuroAsClientCurrency(*dm);
    vx::test::addPlain(*dm->TAdressen, {{"ID", 1001}});
    vx::test::addPlain(*dm->TArtikel, {{"IDa", "A1"}, {"ArtikelTyp", 2}});
    {
        vx::core::OptionalModules modules(*dm);
        vx::stock::TDatenModulLager* m = vx::stock::CheckDMLager(modules);
        ASSERT_TRUE(m);
        vx::test::addPlain(m->TLagerArtikelLink, {{"ID", 1},
                                                  {"ArtikelIDa", "A1"},
                                                  {"LagerOrtIDa", "HL"},
                                                  {"Platz", "  1"},
                                                  {"Bestand", 20.0}});
        vx::stock::FreeDMLager(modules);
    }
    vx::test::addPlain(*dm->TBelege, {{"GruppeID", 2},
                                      {"ID", 1},
                                      {"ArtID", 2},
                                      {"Status", 1},
                                      {"AdresseID", 1001},
                                      {"WaehrungIDa", "EUR"},
                                      {"Belegdatum", QDate(2026, 4, 1)}});
    vx::test::addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 2},
                                               {"BelegID", 1},
                                               {"ID", 1},
                                               {"ArtikelIDa", "A1"},
                                               {"ArtikelTyp", 2},
                                               {"Menge", 3.0},
                                               {"Auftrag", "X"},
                                               {"Status", 1}});
    vx::test::addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 10},
                                               {"BelegID", 2},
                                               {"ID", 1},
                                               {"ArtikelIDa", "A1"},
                                               {"ArtikelTyp", 2},
                                               {"Menge", 5.0},
                                               {"Auftrag", "X"},
                                               {"Status", 1}});
    dm->Mandant.NachKommaMenge = 0;
    dm->TBelege->refresh();
    ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {2, 1}));
    vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
    ASSERT_TRUE(registry.create(QStringLiteral("TFormBeleg")));
    TFormBeleg* ed = vx::beleg::formBeleg();
    ASSERT_TRUE(ed);
    ed->show();
    auto* panel = ed->findChild<QLabel*>(QStringLiteral("StatusBarPanel1"));
    ASSERT_TRUE(panel);
    EXPECT_TRUE(ed->positionFelder().UpdateAuftragArtikelButton());
    // The open 5 of a document of the other group count; this order's own 3 do not.
    EXPECT_EQ(panel->text(), QStringLiteral(" Bestand: 20  Bedarf: 0  Auftrag: 5 "))
        << qPrintable(panel->text());
    ed->close();
}

}  // namespace
