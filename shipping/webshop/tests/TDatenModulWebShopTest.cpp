/*
 * Checks the category tree and the export log of the web shop module on freshly created tables.
 * The fixture creates and opens the tables and applies the position order; the tests then share
 * one cursor on the category table and the module's navigation state. A new category is filed
 * below the category opened last, so the sequence of neu, OpenKategorie and KategorieZurueck in a
 * test decides the tree it builds. Expected message boxes are announced to the dialog fixture
 * before the call that raises them.
 */
#include "shipping/webshop/TDatenModulWebShop.h"

#include "core/datamodule/TDatenModul.h"
#include "core/schema/Catalogue.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"

namespace vx::shipping::webshop::test {
namespace {

using ui::MessageKind;

class TDatenModulWebShopTest : public vx::test::ClientFixture {
protected:
    TDatenModulWebShopTest() {
        // The tables have to exist before openTables below can open them; the view is applied
        // last.
        for (const char16_t* name : {u"Kategorien", u"ArtikelKategorien", u"ShopExport"})
            dm->database()->createTable(
                dm->Verzeichnisse().articleFolder(),
                core::schema::Catalogue::instance().byTable(name)->definition(0));
        shop = std::make_unique<TDatenModulWebShop>(*dm);
        shop->setDatabaseNames(*dm);
        shop->openTables(*dm);
        shop->ApplyKategorienView(false);
    }

    db::Table& k() { return *shop->TKategorien; }
    // A category below the current parent; the cursor stays on it.
    int neu(const QString& name) {
        // Just the name is set by hand. The parent, path, depth and both places that the tests
        // check come from the module's handling of the append and post, and the ID is read back
        // once the record is posted.
        k().append();
        k().fieldByName("Bezeichnung").setValue(name);
        k().post();
        return k().fieldByName("ID").asInteger();
    }
    // Walks the rows that the current view shows, in its order, and leaves the cursor behind the
    // last one, so a test that needs a certain row afterwards calls goTo first.
    QStringList names() {
        QStringList out;
        for (k().first(); !k().eof(); k().next())
            out << k().fieldByName("Bezeichnung").asString();
        return out;
    }
    void goTo(int id) { ASSERT_TRUE(k().locate("ID", {id})); }

    std::unique_ptr<TDatenModulWebShop> shop;
};

TEST_F(TDatenModulWebShopTest, ANewCategoryGetsItsPathDepthAndPlaceBelowTheOpenedOnes) {
    const int top = neu("Kleidung");
    // At the top level the path is the category's own ID alone. Both places start out equal to the
    // ID, which puts a new category behind siblings with lower IDs.
    EXPECT_EQ(k().fieldByName("Pfad").asString(), QString::number(top));
    EXPECT_EQ(k().fieldByName("Tiefe").asInteger(), 0);
    EXPECT_EQ(k().fieldByName("Position").asInteger(), top);
    EXPECT_EQ(k().fieldByName("Preference").asInteger(), top);
    EXPECT_EQ(k().fieldByName("AktivX").asString(), "X");
    EXPECT_EQ(k().fieldByName("TopX").asString(), "X");

    // OpenKategorie acts on the row under the cursor, which neu has left on the new category, so
    // the next neu files below it.
    ASSERT_EQ(shop->OpenKategorie(false), KategorieOeffnen::Geoeffnet);
    const int mid = neu("Hosen");
    ASSERT_EQ(shop->OpenKategorie(false), KategorieOeffnen::Geoeffnet);
    const int leaf = neu("Jeans");
    // Pfad includes the category itself, while PfadAnzeige names the opened categories above it.
    // Three IDs in the path therefore go with depth 2.
    EXPECT_EQ(k().fieldByName("Pfad").asString(),
              QStringLiteral("%1,%2,%3").arg(top).arg(mid).arg(leaf));
    EXPECT_EQ(k().fieldByName("Tiefe").asInteger(), 2);
    EXPECT_EQ(k().fieldByName("ParentID").asInteger(), mid);
    EXPECT_EQ(shop->PfadAnzeige(), "Kleidung / Hosen");
    EXPECT_EQ(shop->KategoriePfadText(leaf), "Kleidung / Hosen / Jeans");

    // Back restores the parent, the path and puts the cursor on the category left.
    ASSERT_TRUE(shop->KategorieZurueck(false));
    EXPECT_EQ(shop->navigation.parent, top);
    EXPECT_EQ(shop->navigation.tiefe, 1);
    EXPECT_EQ(shop->PfadAnzeige(), "Kleidung");
    EXPECT_EQ(shop->navigation.pfadIDs, QString::number(top));
    EXPECT_EQ(k().fieldByName("ID").asInteger(), mid);
    ASSERT_TRUE(shop->KategorieZurueck(false));
    EXPECT_EQ(shop->navigation.parent, 0);
    EXPECT_TRUE(shop->navigation.pfadText.isEmpty());
    EXPECT_TRUE(shop->navigation.pfadIDs.isEmpty());
    EXPECT_FALSE(shop->KategorieZurueck(false));
    // The list holds one level at a time: Hosen and Jeans still exist but lie below Kleidung.
    EXPECT_EQ(names(), QStringList{"Kleidung"});
}

TEST_F(TDatenModulWebShopTest, SelectModeOpensACategoryWithChildrenAndChoosesOneWithout) {
    const int parent = neu("Schuhe");
    ASSERT_EQ(shop->OpenKategorie(false), KategorieOeffnen::Geoeffnet);
    const int child = neu("Stiefel");
    shop->KategorieZurueck(false);
    goTo(parent);
    // Starts at 0 to show that opening a category leaves the output untouched; it is written when
    // a category is chosen.
    int chosen = 0;
    EXPECT_EQ(shop->OpenKategorie(true, &chosen), KategorieOeffnen::Geoeffnet);
    EXPECT_EQ(chosen, 0);
    goTo(child);
    EXPECT_EQ(shop->OpenKategorie(true, &chosen), KategorieOeffnen::Gewaehlt);
    EXPECT_EQ(chosen, child);
    // Choosing does not navigate: the parent is still the category opened by the call before.
    EXPECT_EQ(shop->navigation.parent, parent);
}

TEST_F(TDatenModulWebShopTest, TheTreeStopsAtDepthEightAndRefusesAPathTooLongWhole) {
    // After the loop the navigation stands at depth 8. A category can still be added there, but it
    // can no longer be opened.
    for (int i = 0; i < TDatenModulWebShop::kMaxTiefe; ++i) {
        neu(QStringLiteral("Ebene %1").arg(i));
        ASSERT_EQ(shop->OpenKategorie(false), KategorieOeffnen::Geoeffnet);
    }
    neu("Blatt");
    EXPECT_EQ(k().fieldByName("Tiefe").asInteger(), 8);
    dialogs.expect(MessageKind::Error, "Maximale Tiefe erreicht!");
    EXPECT_EQ(shop->OpenKategorie(false), KategorieOeffnen::MaxTiefe);
    EXPECT_EQ(shop->navigation.tiefe, 8);

    // Five-digit IDs on the way down leave no room for the new one's.
    shop->navigation.pfadIDs = QStringLiteral("10001,10002,10003,10004,10005,10006,10007,10008");
    const int before = int(k().recordCount());
    k().append();
    k().fieldByName("Bezeichnung").setValue("Zu tief");
    // The ID is set by hand because a short one would still fit: with two digits the path would
    // have exactly 50 characters.
    k().fieldByName("ID").setValue(10009);
    try {
        k().post();
        ADD_FAILURE() << "the post went through";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.message(), "Der Kategorie-Pfad ist zu lang!");
    }
    // A refused post must leave no half-entered record behind: the table is back in browse state
    // and the count is unchanged.
    EXPECT_EQ(k().state(), db::State::Browse);
    EXPECT_EQ(int(k().recordCount()), before);
    // Lifts the range so that the check covers the categories of all levels, not just those below
    // the opened one.
    k().cancelRange();
    for (k().first(); !k().eof(); k().next()) {
        EXPECT_NE(k().fieldByName("Bezeichnung").asString(), "Zu tief");
        EXPECT_LE(k().fieldByName("Pfad").asString().size(), 50);
    }
}

TEST_F(TDatenModulWebShopTest, MovingSwapsWithTheNextSiblingOnlyInTheChosenOrder) {
    const int a = neu("A");
    const int b = neu("B");
    neu("C");
    ASSERT_EQ(shop->OpenKategorie(false), KategorieOeffnen::Geoeffnet);  // C's child
    neu("C1");
    shop->KategorieZurueck(false);
    goTo(a);
    // The first argument is the direction, true for up; the second picks the order that changes,
    // true for the priority.
    ASSERT_TRUE(shop->MoveKategorie(false, false));
    EXPECT_EQ(names(), (QStringList{"B", "A", "C"}));
    goTo(b);
    EXPECT_FALSE(shop->MoveKategorie(true, false));  // first of its parent's

    // The priority order moves apart from the position order.
    shop->ApplyKategorienView(true);
    EXPECT_EQ(names(), (QStringList{"A", "B", "C"}));
    goTo(b);
    ASSERT_TRUE(shop->MoveKategorie(false, true));
    EXPECT_EQ(names(), (QStringList{"A", "C", "B"}));
    goTo(b);
    EXPECT_FALSE(shop->MoveKategorie(false, true));  // C's child is no sibling
    shop->ApplyKategorienView(false);
    EXPECT_EQ(names(), (QStringList{"B", "A", "C"}));
}

TEST_F(TDatenModulWebShopTest, TheExportLogReportsAnUnbookedExportOnce) {
    // An empty log has nothing to report and gives 1, the same answer as a log whose last export
    // is settled.
    EXPECT_EQ(shop->CheckLastShopExport(), 1);
    EXPECT_EQ(shop->AddShopExportRecord(3), 0);
    EXPECT_EQ(shop->TShopExport->recordCount(), 0);

    const int first = shop->AddShopExportRecord(1);
    EXPECT_GT(first, 0);
    db::Table& e = *shop->TShopExport;
    EXPECT_EQ(e.fieldByName("Status").asInteger(), 0);
    EXPECT_EQ(e.fieldByName("Bilder").asInteger(), 0);
    EXPECT_TRUE(e.fieldByName("Datum").isNull());
    dialogs.expect(MessageKind::Error,
                   "Der letzte Export konnte nicht vollständig gebucht werden!\n"
                   "Nicht gebuchte Artikel werden erneut exportiert.");
    // The first check reports the open export and sets its status to 6, so the second one finds
    // nothing left to report.
    EXPECT_EQ(shop->CheckLastShopExport(), 2);
    EXPECT_EQ(shop->CheckLastShopExport(), 1);
    ASSERT_TRUE(e.findKey({first}));
    EXPECT_EQ(e.fieldByName("Status").asInteger(), 6);

    const int reset = shop->AddShopExportRecord(2);
    EXPECT_GT(reset, first);
    EXPECT_EQ(e.fieldByName("ArtikelNew").asInteger(), -1);
    EXPECT_EQ(e.recordCount(), 2);
}

}  // namespace
}  // namespace vx::shipping::webshop::test
