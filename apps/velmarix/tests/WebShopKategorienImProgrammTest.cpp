// The shop's categories in the program: the module the client assembly keeps, opened with the
// client's tables when the shop is switched on, and the article editor's category buttons.
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "articles/forms/ArticleEditorRegistration.h"
#include "articles/forms/TFormArtikelMaske.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbGrid.h"
#include "shell/keys/forms/RecordResolver.h"
#include "shipping/webshop/TDatenModulWebShop.h"
#include "shipping/webshop/forms/TFormKategorien.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/TableRecords.h"
#include "testsupport/client/ClientFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

using vx::shipping::webshop::KategorieOeffnen;
using vx::shipping::webshop::TDatenModulWebShop;

// Runs the shop's category tree against a real client assembly, first through the shop module
// alone and then through the windows that use it. The base fixture logs a client in with the shop
// switched on and builds the assembly; the derived one adds the program's windows and one article.
// The tests first build a small tree through the module, whose cursor and navigation position the
// windows then share. Window handlers must be set before the click or menu run that opens the
// window, because they run inside that call.
class WebShopKategorienImProgrammTest : public vx::test::ClientFixture {
protected:
    WebShopKategorienImProgrammTest()
        : ClientFixture(vx::test::ClientStage::LoggedIn, "WebShop=1") {
        // New categories are stamped with this user: the first test reads 1 back from
        // ErfasstBenutzerID.
        vx::core::toolsGlobals().CurrentUserID = 1;
        client = std::make_unique<vx::app::ClientAssembly>(*dm);
    }
    // The assembly works on the data module of the base fixture, so it is released here, before
    // that base is destroyed.
    ~WebShopKategorienImProgrammTest() override { client.reset(); }

    std::unique_ptr<vx::app::ClientAssembly> client;
};

TEST_F(WebShopKategorienImProgrammTest, TheClientsShopModuleIsOpenAndKeepsItsRules) {
    TDatenModulWebShop* shop = client->webShop();
    ASSERT_TRUE(shop);
    ASSERT_TRUE(shop->TKategorien->isOpen());
    EXPECT_TRUE(shop->TArtikelKategorien->isOpen());

    vx::db::Table& k = *shop->TKategorien;
    shop->ApplyKategorienView(false);
    add(k, {{"Bezeichnung", "Garten"}});
    const int top = k.fieldByName("ID").asInteger();
    // With false a category opens even while it has no children, as Garten does here. What is
    // added next becomes its child.
    ASSERT_EQ(shop->OpenKategorie(false), KategorieOeffnen::Geoeffnet);
    add(k, {{"Bezeichnung", "Werkzeug"}});
    // Pfad lists the IDs from the top down to the record itself, so IDs 5 and 6 would give "5,6".
    // KategoriePfadText below turns the same chain into names.
    EXPECT_EQ(k.fieldByName("Pfad").asString(),
              QStringLiteral("%1,%2").arg(top).arg(k.fieldByName("ID").asInteger()));
    EXPECT_EQ(k.fieldByName("ErfasstBenutzerID").asInteger(), 1);
    EXPECT_EQ(shop->KategoriePfadText(k.fieldByName("ID").asInteger()), "Garten / Werkzeug");

    // A client switch closes and opens the module with the client's tables.
    openClient(1);
    EXPECT_TRUE(shop->TKategorien->isOpen());
    // The module object survives the client switch and only its tables are reopened, so a pointer
    // taken earlier stays usable.
    EXPECT_EQ(client->webShop(), shop);
}

class WebShopArtikelKategorienImProgrammTest : public WebShopKategorienImProgrammTest {
protected:
    // The base constructor has already built the assembly when the windows are registered. On the
    // way down the order is reversed: the windows end first, then the assembly goes.
    WebShopArtikelKategorienImProgrammTest() {
        vx::test::registerProgramWindows();
        vx::test::addPlain(*dm->TArtikel, {{"IDa", "A1"},
                                           {"Bezeichnung", "Spaten"},
                                           {"SuchBegriff", "Spaten"},
                                           {"MwStSatzID", 1},
                                           {"WaehrungIDa", "EUR"},
                                           {"SpracheIDa", "DE"}});
        dm->TArtikel->refresh();
    }
    ~WebShopArtikelKategorienImProgrammTest() override { vx::test::endProgramWindows(); }

    vx::test::ScriptedWindows windows;
};

// The editor's "Shop-Kategorie zuweisen" opens the tree in select mode: a category with
// children opens, one without is taken and linked with the article; "entfernen" takes it off.
TEST_F(WebShopArtikelKategorienImProgrammTest, TheEditorAssignsACategoryChosenInTheTree) {
    TDatenModulWebShop& shop = *client->webShop();
    vx::db::Table& k = *shop.TKategorien;
    shop.ApplyKategorienView(false);
    add(k, {{"Bezeichnung", "Garten"}});
    ASSERT_EQ(shop.OpenKategorie(false), KategorieOeffnen::Geoeffnet);
    add(k, {{"Bezeichnung", "Werkzeug"}});
    const int werkzeug = k.fieldByName("ID").asInteger();
    // Steps back up to the top, so the tree window has Garten before it and needs one step down to
    // reach Werkzeug.
    ASSERT_TRUE(shop.KategorieZurueck(false));

    TFormArtikelMaske* editor = vx::articles::formArtikelMaske();
    ASSERT_NE(editor, nullptr);
    // The article is made current before the editor shows; its key A1 is what the new link must
    // carry.
    ASSERT_TRUE(dm->TArtikel->locate(QStringLiteral("IDa"), {QStringLiteral("A1")}));
    editor->show();
    // Fatal because click() on a disabled button does nothing in Qt: the tree would not open and
    // the later checks would only fail as a consequence.
    ASSERT_TRUE(editor->ButtonShopKatNew->isEnabled());
    EXPECT_TRUE(editor->ButtonShopKatEdit->isEnabled());

    QStringList shownPaths;
    // The cast relies on the name the handler is registered under. The handler hands back the
    // result the form set itself when Werkzeug was taken, so the editor sees a real choice and not
    // a scripted one.
    windows.onModal(QStringLiteral("TFormKategorien"), [&](vx::ui::Form& f) {
        auto& form = static_cast<vx::shipping::webshop::TFormKategorien&>(f);
        EXPECT_EQ(form.windowTitle(), "Kategorie auswählen");
        form.KategorieOeffnenClick();  // Garten has children: opened
        shownPaths << form.EditPfad->text();
        form.KategorieOeffnenClick();  // Werkzeug has none: taken
        return form.modalResult();
    });
    editor->ButtonShopKatNew->click();
    // Exactly one path also proves that the window opened once: with no window the list would be
    // empty, with two it would hold two entries.
    EXPECT_EQ(shownPaths, QStringList{"Garten"});
    vx::db::Table& links = *shop.TArtikelKategorien;
    // Fatal, since the field checks below read the current link record and mean nothing without
    // one.
    ASSERT_EQ(links.recordCount(), 1);
    EXPECT_EQ(links.fieldByName("ArtikelIDa").asString(), "A1");
    EXPECT_EQ(links.fieldByName("KategorieID").asInteger(), werkzeug);
    EXPECT_EQ(links.fieldByName("Kategorie").asString(), "Garten / Werkzeug");

    // The answer has to be queued before the click, which asks the question and removes the link
    // before it returns.
    dialogs.expect(vx::ui::MessageKind::Confirmation, "Kategorie-Zuweisung entfernen?",
                   vx::ui::DialogResult::Yes);
    editor->ButtonShopKatDelete->click();
    dialogs.verifyAllUsed();
    EXPECT_EQ(links.recordCount(), 0);
    editor->hide();
}

// The article list's "WebShop-Kategorien" starts at the top of the tree, without the take
// button; the priority order shows in yellow with its own hints.
TEST_F(WebShopArtikelKategorienImProgrammTest, TheListMenuOpensTheTreeAtTheTop) {
    TDatenModulWebShop& shop = *client->webShop();
    shop.ApplyKategorienView(false);
    add(*shop.TKategorien, {{"Bezeichnung", "Garten"}});
    // Leaves the module one level down, inside Garten. The window opened later must still start at
    // the top, which its empty path and disabled back button show.
    ASSERT_EQ(shop.OpenKategorie(false), KategorieOeffnen::Geoeffnet);
    add(*shop.TKategorien, {{"Bezeichnung", "Beete"}});
    bool shown = false;
    windows.onModal(QStringLiteral("TFormKategorien"), [&](vx::ui::Form& f) {
        auto& form = static_cast<vx::shipping::webshop::TFormKategorien&>(f);
        shown = true;
        EXPECT_EQ(form.windowTitle(), "WebShop-Kategorien");
        EXPECT_FALSE(form.ToolButtonTake->isVisible());
        EXPECT_TRUE(form.EditPfad->text().isEmpty());
        EXPECT_FALSE(form.ButtonZurueck->isEnabled());
        EXPECT_EQ(form.ButtonUp->toolTip(), "Kategorie nach oben verschieben [Strg]+[Pos1]");
        // Switches the same two move buttons from tree order to priority order; the grid colour
        // and the hints are what tell the user which of them is in force.
        form.ButtonPrioritaet->click();
        EXPECT_TRUE(form.prioritaet());
        EXPECT_EQ(form.DBGrid->palette().color(QPalette::Base), QColor(Qt::yellow));
        EXPECT_EQ(form.ButtonDown->toolTip(), "Priorität verringern [Strg]+[Ende]");
        // Only a top-level category offers to stay out of the top menu. A new category is
        // active and in the top menu, and its boxes say so.
        EXPECT_FALSE(form.CheckBoxNotTopMenu->isHidden());
        EXPECT_TRUE(form.CheckBoxAktiv->isChecked());
        EXPECT_FALSE(form.CheckBoxNotTopMenu->isChecked());
        form.KategorieOeffnenClick();
        EXPECT_EQ(form.EditPfad->text(), "Garten");
        EXPECT_TRUE(form.ButtonZurueck->isEnabled());
        EXPECT_TRUE(form.CheckBoxNotTopMenu->isHidden());
        return vx::ui::DialogResult::Cancel;
    });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("WebShopKategorien1")));
    // The expectations in the handler count only if it ran, so the flag guards against a menu
    // entry that opens nothing.
    EXPECT_TRUE(shown);
    // Opening Garten in the window moved the module's own navigation, and closing with Cancel does
    // not take that back: the depth stays 1.
    EXPECT_EQ(shop.navigation.tiefe, 1);
}

// In the category tree the global keys link the current category of the shop's module.
TEST_F(WebShopArtikelKategorienImProgrammTest, TheGlobalKeysResolveTheCurrentCategory) {
    TDatenModulWebShop& shop = *client->webShop();
    shop.ApplyKategorienView(false);
    add(*shop.TKategorien, {{"Bezeichnung", "Garten"}});
    const int garten = shop.TKategorien->fieldByName("ID").asInteger();
    vx::shell::Resolution satz;
    windows.onModal(QStringLiteral("TFormKategorien"), [&](vx::ui::Form& f) {
        // Resolved while the window is open, because the form passed in decides which record is
        // current. The result is copied out and checked after the window has closed.
        satz = vx::shell::ResolveCurrentRecord(*dm, &f, false, QStringLiteral("Datei-Ablage"));
        return vx::ui::DialogResult::Cancel;
    });
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("WebShopKategorien1")));
    ASSERT_TRUE(satz.ok);
    EXPECT_EQ(satz.kind(), 115);
    EXPECT_EQ(satz.record.context.linkId, garten);
    // For a category with ID 5 the caption would read "KATEGORIE Nr. 5 - Garten".
    EXPECT_EQ(satz.record.caption,
              QStringLiteral("KATEGORIE Nr. ") + QString::number(garten) + u" - Garten");
}

}  // namespace
