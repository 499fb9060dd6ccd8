/*
 * Checks the inspection of shop articles that runs before an export. The fixture fills the article
 * table and the category links, and check() passes both with a fixed date to CheckShopArtikel.
 * That call walks the waiting articles, stops at the first one that fails and keeps its progress
 * in resumePoint, which decides where the next call starts and whether the opening notice is shown
 * again.
 */
#include "shipping/webshop/ShopArtikelPruefung.h"

#include "core/datamodule/TDatenModul.h"
#include "core/schema/Catalogue.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/TableRecords.h"
#include "testsupport/client/ClientFixture.h"

namespace vx::shipping::webshop::test {
namespace {

using ui::MessageKind;

const QString kHinweis = QStringLiteral(
    "Vor dem Export werden die Shop-Artikel, welche aktualisiert werden müssen, überprüft.\n"
    "Die Prüfung kann jederzeit mittels [Esc] unterbrochen werden.");
const QString kAktion = QStringLiteral("Das Datum für das Ende der Aktion ist leer oder ungültig!");
const QString kGrundpreis = QStringLiteral(
    "Die Angaben zum Grundpreis sind unvollständig!\n(\"Menge des Inhalts\" und/oder "
    "\"Einheit Grundpreises\" ungültig)");
const QString kKategorie = QStringLiteral("Keine Kategorie zugewiesen!");

class ShopArtikelPruefungTest : public vx::test::ClientFixture {
protected:
    // The link table has to be created before it is opened, and in the same folder that links is
    // pointed to.
    ShopArtikelPruefungTest() {
        dm->database()->createTable(
            dm->Verzeichnisse().articleFolder(),
            core::schema::Catalogue::instance().byTable(u"ArtikelKategorien")->definition(0));
        links.setFolder(dm->Verzeichnisse().articleFolder());
        links.setTableName(QStringLiteral("ArtikelKategorien"));
        links.open();
    }
    // A waiting shop article with a category, changed by `values`.
    void artikel(const char* ida, vx::test::FieldValues values = {}, bool kategorie = true) {
        // The article is added as a waiting one and changed afterwards, so the values of a case
        // can override these defaults, as Shop = 2 does.
        vx::test::addPlain(*dm->TArtikel, {{"IDa", ida}, {"Shop", 1}, {"ShopStatus", 5}});
        if (values.size() > 0) {
            EXPECT_TRUE(vx::test::changePlain(*dm->TArtikel, "IDa", ida, values));
        }
        if (kategorie)
            vx::test::addPlain(links, {{"ArtikelIDa", ida}, {"KategorieID", 1}});
    }
    bool check() {
        dm->TArtikel->refresh();
        return pruefung.CheckShopArtikel(*dm->TArtikel, links, {}, heute);
    }

    // A fixed day keeps the date limits of the cases independent of the clock.
    const QDate heute{2026, 12, 30};
    db::Table links{*dm->database()};
    ShopArtikelPruefung pruefung;
};

TEST_F(ShopArtikelPruefungTest, EachTickedCheckStopsAtTheArticleThatFailsIt) {
    struct Case {
        const char* name;
        vx::test::FieldValues values;
        bool kategorie;
        QString fehler;  // empty: passes
    };
    // An offer is valid through its last day: an end on 30 December passes on that day, one on 29
    // December fails, and a missing end fails with the same message. Base price data are demanded
    // only with a gross price above 0. An article with Shop = 2 passes even without a category.
    const Case cases[] = {
        {"offer ends today", {{"AktionsPreis", 5.0}, {"AktionBis", QDate(2026, 12, 30)}}, true, {}},
        {"offer ended", {{"AktionsPreis", 5.0}, {"AktionBis", QDate(2026, 12, 29)}}, true, kAktion},
        {"offer without end", {{"AktionsPreis", 5.0}}, true, kAktion},
        {"no gross price, no base price data", {{"VKBrutto", 0.0}}, true, {}},
        {"gross price without content",
         {{"VKBrutto", 10.0}, {"GrundpreisEinheit", 1}},
         true,
         kGrundpreis},
        {"base price complete",
         {{"VKBrutto", 10.0}, {"InhaltMenge", 0.5}, {"GrundpreisEinheit", 1}},
         true,
         {}},
        {"no category", {}, false, kKategorie},
        {"not offered in the shop", {{"Shop", 2}}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A check that stops leaves its range on the table, and deleting within a range would miss
        // the rows outside it.
        dm->TArtikel->cancelRange();
        // The loop has no step of its own, because each deletion moves the table on to a remaining
        // record.
        for (dm->TArtikel->first(); !dm->TArtikel->isEmpty();)
            dm->TArtikel->deleteRecord();
        for (links.first(); !links.isEmpty();)
            links.deleteRecord();
        // An empty resume point makes the check start from the beginning and show its notice,
        // which is queued below for every case.
        pruefung.resumePoint.clear();
        artikel("A", c.values, c.kategorie);
        dialogs.expect(MessageKind::Information, kHinweis);
        if (!c.fehler.isEmpty())
            dialogs.expect(MessageKind::Error, c.fehler);
        EXPECT_EQ(check(), c.fehler.isEmpty());
        dialogs.verifyAllUsed();
        // With a single article, a failure means that none has passed, so the point stays empty. A
        // complete walk leaves the end mark instead.
        EXPECT_EQ(pruefung.resumePoint, c.fehler.isEmpty() ? ").(" : "");
    }
}

TEST_F(ShopArtikelPruefungTest, AStoppedCheckGoesOnFromTheLastArticlePassed) {
    artikel("A");
    // An offer price without an end date makes B fail after A has passed.
    artikel("B", {{"AktionsPreis", 5.0}});
    artikel("C");
    dialogs.expect(MessageKind::Information, kHinweis);
    dialogs.expect(MessageKind::Error, kAktion);
    EXPECT_FALSE(check());
    dialogs.verifyAllUsed();
    EXPECT_EQ(pruefung.resumePoint, "A");
    // The list stands on the article to correct, still showing only the waiting ones.
    EXPECT_EQ(dm->TArtikel->fieldByName("IDa").asString(), "B");
    EXPECT_EQ(dm->TArtikel->recordCount(), 3);

    dm->TArtikel->edit();
    dm->TArtikel->fieldByName("AktionBis").setValue(QDate(2027, 1, 31));
    dm->TArtikel->post();
    // The resume point is still "A", so the walk goes on with the corrected B and does not repeat
    // the notice.
    EXPECT_TRUE(check());  // no second notice
    dialogs.verifyAllUsed();
    EXPECT_EQ(pruefung.resumePoint, ").(");
    EXPECT_FALSE(dm->TArtikel->hasRange());

    // Esc between two articles stops the walk.
    pruefung.resumePoint.clear();
    // The hook is called during the walk and clears the running flag, as a key press would. All
    // three articles would pass by now, so the false result comes from the stop alone, and it
    // takes effect before any article is recorded as passed.
    pruefung.processEvents = [this] { pruefung.running = false; };
    dialogs.expect(MessageKind::Information, kHinweis);
    EXPECT_FALSE(check());
    dialogs.verifyAllUsed();
    EXPECT_TRUE(pruefung.resumePoint.isEmpty());
}

}  // namespace
}  // namespace vx::shipping::webshop::test
