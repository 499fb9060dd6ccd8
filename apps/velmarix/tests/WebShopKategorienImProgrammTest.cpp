// The shop's categories in the program: the module the client assembly keeps, opened with the
// client's tables when the shop is switched on.
#include "apps/velmarix/ProgramAssembly.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "shipping/webshop/TDatenModulWebShop.h"
#include "testsupport/client/ClientFixture.h"

namespace {

using vx::shipping::webshop::KategorieOeffnen;
using vx::shipping::webshop::TDatenModulWebShop;

class WebShopKategorienImProgrammTest : public vx::test::ClientFixture {
protected:
    WebShopKategorienImProgrammTest()
        : ClientFixture(vx::test::ClientStage::LoggedIn, "WebShop=1") {
        vx::core::toolsGlobals().CurrentUserID = 1;
        client = std::make_unique<vx::app::ClientAssembly>(*dm);
    }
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
    ASSERT_EQ(shop->OpenKategorie(false), KategorieOeffnen::Geoeffnet);
    add(k, {{"Bezeichnung", "Werkzeug"}});
    EXPECT_EQ(k.fieldByName("Pfad").asString(),
              QStringLiteral("%1,%2").arg(top).arg(k.fieldByName("ID").asInteger()));
    EXPECT_EQ(k.fieldByName("ErfasstBenutzerID").asInteger(), 1);
    EXPECT_EQ(shop->KategoriePfadText(k.fieldByName("ID").asInteger()), "Garten / Werkzeug");

    // A client switch closes and opens the module with the client's tables.
    openClient(1);
    EXPECT_TRUE(shop->TKategorien->isOpen());
    EXPECT_EQ(client->webShop(), shop);
}

}  // namespace
