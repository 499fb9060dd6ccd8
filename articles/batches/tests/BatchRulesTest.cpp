/*
 * Saves batches through a real TArtikelLose table and checks which fields the rules changed on the
 * way. The fixture installs the rules, so each append, edit and post runs them as table events and
 * the tests read the result from the same record. Deletion has its own fixture, because that test
 * installs rules with an archive check.
 */
#include "articles/batches/BatchRules.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"

#include <memory>

namespace {

class BatchRulesTest : public vx::test::ClientFixture {
protected:
    BatchRulesTest() : ClientFixture(vx::test::ClientStage::LoggedIn, "ArtikelLose=1") {
        // The null link check means no archive. The lambda reads listeOffen at each call, so a
        // test can open the list after install().
        rules = std::make_unique<vx::articles::BatchRules>(*dm, nullptr,
                                                           [this] { return listeOffen; });
        rules->install();
    }
    // The rules hold a reference to *dm, so they go before the base fixture does.
    ~BatchRulesTest() override { rules.reset(); }
    vx::db::Table& lose() { return *dm->TArtikelLose; }
    vx::db::Field& lf(const char* name) { return lose().fieldByName(QString::fromLatin1(name)); }
    // A batch of article A1 with `frei` free, saved; the cursor stays on it.
    void saveBatch(QVariant frei, vx::test::FieldValues more = {}) {
        lose().cancelRange();
        lose().setIndexName(QString());
        lose().append();
        lf("ArtikelIDa").setValue(QStringLiteral("A1"));
        lf("Menge").setValue(5.0);
        lf("MengeFrei").setValue(frei);
        // Applied last, so an entry in `more` can also override Menge or MengeFrei.
        for (const vx::test::FieldValue& v : more)
            lf(v.field).setValue(v.value);
        lose().post();
    }
    // Works on the record under the cursor, so a saveBatch() has to come first.
    void resave(const char* name, QVariant value) {
        lose().edit();
        lf(name).setValue(value);
        lose().post();
    }

    bool listeOffen = false;
    std::unique_ptr<vx::articles::BatchRules> rules;
};

struct FreeCase {
    double frei;
    const char* erledigt;
};

class BatchFreeTest : public BatchRulesTest, public ::testing::WithParamInterface<FreeCase> {};

TEST_P(BatchFreeTest, ABatchIsDoneBelowAThousandthFree) {
    saveBatch(GetParam().frei);
    EXPECT_EQ(lf("Erledigt").asString(), QLatin1String(GetParam().erledigt));
    EXPECT_EQ(lf("Aktiv").asInteger(), 1);
    EXPECT_EQ(lf("AktivKopie").asInteger(), 1);
    EXPECT_FALSE(lf("InventurGebucht").asBoolean());
}

// The limit itself still counts as stock: 0.001 gives N, 0.0009 gives J.
INSTANTIATE_TEST_SUITE_P(Cases, BatchFreeTest,
                         ::testing::Values(FreeCase{0.0009, "J"}, FreeCase{0.001, "N"},
                                           FreeCase{0, "J"}));

TEST_F(BatchRulesTest, ADeactivatedBatchWithStockBecomesActiveAgain) {
    // With nothing free, Aktiv stays at the 0 given here and AktivKopie follows it.
    saveBatch(0.0, {{"Aktiv", 0}});
    EXPECT_EQ(lf("Aktiv").asInteger(), 0);
    EXPECT_EQ(lf("AktivKopie").asInteger(), 0);
    resave("MengeFrei", 2.0);
    EXPECT_EQ(lf("Aktiv").asInteger(), 1);
    EXPECT_EQ(lf("Erledigt").asString(), u"N");
    EXPECT_EQ(lf("AktivKopie").asInteger(), 1);
    // The re-booking job keeps its copy.
    rules->BestandsUmbuchung = true;
    lose().edit();
    lf("MengeFrei").setValue(0.0);
    lf("Aktiv").setValue(0);
    lose().post();
    rules->BestandsUmbuchung = false;
    // The copy still holds the 1 from the save before, although Aktiv is now 0.
    EXPECT_EQ(lf("Aktiv").asInteger(), 0);
    EXPECT_EQ(lf("AktivKopie").asInteger(), 1);
    EXPECT_DOUBLE_EQ(lf("EKSumme").asFloat(), 0);
}

TEST_F(BatchRulesTest, AMarkedBatchLosesItsMarkOnceACountIsEntered) {
    saveBatch(0.0, {{"Checked", 1}, {"EKNetto", 2.5}});
    EXPECT_EQ(lf("Checked").asInteger(), 1);
    // 5.0 from saveBatch() times 2.5.
    EXPECT_DOUBLE_EQ(lf("EKSumme").asFloat(), 12.5);
    resave("InventurBestandNeu", 3.0);
    EXPECT_EQ(lf("Checked").asInteger(), 0);
    // No count is entered here: 1.0 free is enough to drop the mark.
    saveBatch(1.0, {{"Checked", 1}});
    EXPECT_EQ(lf("Checked").asInteger(), 0);
}

TEST_F(BatchRulesTest, ADocumentsBatchKeepsItsFourFieldsWhileTheListEditsIt) {
    listeOffen = true;
    saveBatch(1.0, {{"BelegID", 4711}, {"BelegGruppeID", 9}});
    lose().edit();
    for (const char* name : {"Datum", "EKNetto", "Menge", "MengeFrei"})
        EXPECT_TRUE(lf(name).readOnly()) << name;
    EXPECT_FALSE(lf("LosIDa").readOnly());
    lose().cancel();
    // This batch has no BelegID. It uses the same field objects, so the locks set for the first
    // batch must have been lifted again.
    saveBatch(1.0);
    lose().edit();
    for (const char* name : {"Datum", "EKNetto", "Menge", "MengeFrei"})
        EXPECT_FALSE(lf(name).readOnly()) << name;
    lose().cancel();
}

}  // namespace

namespace {

class BatchDeleteTest : public vx::test::ClientFixture {
protected:
    BatchDeleteTest() : ClientFixture(vx::test::ClientStage::LoggedIn, "ArtikelLose=1") {}
};

// The check counts its calls and reports links each time, so the deletion has to throw after one
// question and leave the record.
TEST_F(BatchDeleteTest, ABatchWithArchiveLinksStays) {
    int asked = 0;
    vx::articles::BatchRules rules(*dm, [&asked](int kind, vx::db::Table&) {
        EXPECT_EQ(kind, 24);
        return ++asked > 0;
    });
    rules.install();
    vx::db::Table& t = *dm->TArtikelLose;
    t.cancelRange();
    t.append();
    t.fieldByName(QStringLiteral("ArtikelIDa")).setValue(QStringLiteral("A1"));
    t.post();
    EXPECT_ANY_THROW(t.deleteRecord());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(t.recordCount(), 1);
}

}  // namespace
