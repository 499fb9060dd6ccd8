/*
 * Tests the rules for supplier rows and the two batch jobs that switch off or delete a supplier's
 * rows. The fixture installs the rules, registers the jobs with the runner's registry and saves A1
 * as the current article, which new rows then pick up. The jobs work on whatever rows the shared
 * supplier table shows, so a test narrows that table first, and the results are counted through a
 * separate cursor.
 */
#include "articles/suppliers/SupplierRules.h"
#include "articles/tests/ArticleFixture.h"

#include "platform/db/DataSource.h"

namespace {

class SupplierRulesTest : public vx::test::ArticleFixture {
protected:
    SupplierRulesTest() : ArticleFixture("MultiLieferant=1") {
        suppliers = std::make_unique<vx::articles::SupplierRules>(
            *dm, [](int id) { return QStringLiteral("Adresse %1").arg(id); });
        suppliers->install();
        vx::articles::registerSupplierJobs(registry, *dm);
        saveArticle(QStringLiteral("A1"));
    }
    ~SupplierRulesTest() override {
        vx::articles::removeSupplierJobs(registry);
        suppliers.reset();
    }
    vx::db::Table& l() { return *dm->TArtikelLieferanten; }
    vx::db::Field& lf(const char* name) { return l().fieldByName(QString::fromLatin1(name)); }
    void addRow(int lieferant, const char* artikel, int aktiv) {
        add(l(), {{"ArtikelIDa", artikel}, {"LieferantID", lieferant}, {"Prioritaet", 2},
                  {"Aktiv", aktiv}});
    }
    // The supplier's rows alone, as the article list shows them to the two jobs.
    void showSupplier(int lieferant) {
        // The master link would hold the table to the current article, so it goes first. The index
        // is chosen before the range because the range value is a LieferantID.
        l().setMasterSource(nullptr);
        l().setIndexName(QStringLiteral("AdresseIdx"));
        l().setRange({lieferant}, {lieferant});
    }
    // A negative aktiv counts the supplier's rows in either state. The table object is opened just
    // for the count, so the range left on the shared table does not hide rows from it.
    int count(int lieferant, int aktiv) {
        int n = 0;
        vx::db::Table t(*dm->database());
        t.setFolder(l().folder());
        t.setTableName(QStringLiteral("ArtikelLieferanten"));
        t.open();
        for (t.first(); !t.eof(); t.next())
            n += t.fieldByName(QStringLiteral("LieferantID")).asInteger() == lieferant &&
                 (aktiv < 0 || t.fieldByName(QStringLiteral("Aktiv")).asInteger() == aktiv);
        return n;
    }

    std::unique_ptr<vx::articles::SupplierRules> suppliers;
};

TEST_F(SupplierRulesTest, ANewRowIsActiveAndOnlyScalePricesAreRounded) {
    ASSERT_TRUE(l().isOpen());
    l().append();
    EXPECT_EQ(lf("ArtikelIDa").asString(), u"A1");
    EXPECT_EQ(lf("Aktiv").asInteger(), 1);
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(l().fieldByName(QStringLiteral("StaffelCode%1").arg(n)).asInteger(), 1) << n;
    EXPECT_TRUE(lf("ID").isNull());
    EXPECT_TRUE(lf("Lieferant").asString().isEmpty());
    lf("LieferantID").setValue(7);
    lf("Prioritaet").setValue(1);
    lf("PreisNetto").setValue(1.256);
    lf("StaffelCode2").setValue(2);
    lf("StaffelPreis2").setValue(1.256);
    lf("StaffelMenge2").setValue(1.2567);
    l().post();
    // All three values carry more than two decimals, yet only the scale price changes: 1.256
    // becomes 1.26, while the net price and the scale quantity 1.2567 keep theirs. A scale price
    // left empty stays null and is not rounded to 0.
    EXPECT_DOUBLE_EQ(lf("StaffelPreis2").asFloat(), 1.26);
    EXPECT_DOUBLE_EQ(lf("PreisNetto").asFloat(), 1.256);
    EXPECT_DOUBLE_EQ(lf("StaffelMenge2").asFloat(), 1.2567);
    EXPECT_TRUE(lf("StaffelPreis1").isNull());
    EXPECT_EQ(lf("Lieferant").asString(), u"7 - Adresse 7");
}

TEST_F(SupplierRulesTest, DeactivatingCountsSwitchedRowsAndAllRowsApart) {
    saveArticle(QStringLiteral("A2"));
    saveArticle(QStringLiteral("A3"));
    addRow(7, "A1", 1);
    addRow(7, "A2", 0);
    addRow(7, "A3", 1);
    addRow(8, "A1", 1);
    showSupplier(7);
    ASSERT_TRUE(runner->SetAktion(vx::articles::kAktionLieferantenPreiseDeaktivieren));
    runner->Execute();
    // Counter1 counts the rows that were still active, A1 and A3. Counter2 counts all three rows
    // in the range, including A2, which was inactive already.
    EXPECT_EQ(runner->state().Counter1, 2);
    EXPECT_EQ(runner->state().Counter2, 3);
    EXPECT_EQ(count(7, 0), 3);
    EXPECT_EQ(count(8, 1), 1);

    showSupplier(7);
    ASSERT_TRUE(runner->SetAktion(vx::articles::kAktionLieferantenArtikelLoeschen));
    runner->Execute();
    // All three rows are inactive after the first job and are still deleted, so the delete does
    // not depend on Aktiv. Supplier 8 lies outside the range and keeps its row.
    EXPECT_EQ(runner->state().Counter1, 3);
    EXPECT_EQ(count(7, -1), 0);
    EXPECT_EQ(count(8, -1), 1);
}

}  // namespace
