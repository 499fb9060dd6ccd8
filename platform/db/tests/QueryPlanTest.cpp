/*
 * Checks how the engine's read statements are carried out, by asking SQLite for their plans. The
 * fixture fills one table with 300 records and then hooks the backend's read observer, so that
 * statements gathers the distinct SQL caused by a test's cursor moves. A test first drives a Table
 * through walks, searches, ranges or links, then passes the gathered SQL to queryPlan and looks
 * for telling words in the text. Each test also demands a minimum number of statements, so it
 * can't pass by having nothing to check.
 */
#include "platform/db/DataSource.h"
#include "platform/db/SqliteBackend.h"
#include "platform/db/Table.h"
#include "platform/db/tests/EngineFixture.h"

#include <QSet>

using namespace vx::db;
using vx::db::test::EngineTest;

namespace {

// Positions of documents: a key of three fields and secondary indexes with descending fields.
TableDef positions() {
    TableDef t;
    t.name = "BelegPositionen";
    t.fields = {{"GruppeID", FieldType::Integer}, {"BelegID", FieldType::Integer},
                {"ID", FieldType::Integer},       {"ArtikelIDa", FieldType::String, 20},
                {"Datum", FieldType::Date},       {"Menge", FieldType::Float},
                {"Text", FieldType::String, 60},  {"AdresseID", FieldType::Integer}};
    t.primaryKey = {"GruppeID", "BelegID", "ID"};
    // The last list of an index names its descending fields: AdresseIdx runs up by AdresseID, then
    // down by GruppeID and Datum.
    t.indexes = {{"ArtikelIdx", {"ArtikelIDa", "Datum"}, {"Datum"}},
                 {"AdresseIdx", {"AdresseID", "GruppeID", "Datum"}, {"GruppeID", "Datum"}},
                 {"DatumIdx", {"Datum"}, {}},
                 {"TextIdx", {"Text"}, {}}};
    return t;
}

class QueryPlan : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        db->createTable(home.path(), positions());
        Table t(*db);
        t.setTableName("BelegPositionen");
        t.open();
        // Record 151, for example, gets group 2 (1 + 151 % 3) and document 15. Every seventh
        // record has no article and every fifth no date, so the indexed fields hold blanks too.
        for (int i = 0; i < 300; ++i) {
            t.append();
            t.fieldByName("GruppeID").setValue(1 + i % 3);
            t.fieldByName("BelegID").setValue(i / 10);
            t.fieldByName("ID").setValue(i);
            if (i % 7)
                t.fieldByName("ArtikelIDa").setValue(QString("A%1").arg(i % 13));
            if (i % 5)
                t.fieldByName("Datum").setValue(QDate(2024, 1, 1).addDays(i % 40));
            t.fieldByName("Text").setValue(i % 4 ? QString("Text %1").arg(i % 9) : QString());
            t.fieldByName("AdresseID").setValue(i % 11);
            t.post();
        }
        // Hooked only after the filling, so that reads made by it don't count.
        db->backend().readObserver = [this](const QString& sql) { statements.insert(sql); };
    }
    // The observer writes to statements, which is destroyed before the members of the base class,
    // so it must be unhooked first.
    void TearDown() override { db->backend().readObserver = nullptr; }

    // Every way of moving the cursor, on one index.
    void exercise(Table& t) {
        t.first();
        for (int i = 0; i < 150 && !t.eof(); ++i)
            t.next();
        t.last();
        for (int i = 0; i < 150 && !t.bof(); ++i)
            t.prior();
        t.moveBy(-3);
        t.first();
        t.next();
        // The key is taken from the view's second record, so the searches and the range below aim
        // at a record that exists whenever the view has one.
        QVariantList key;
        for (const QString& f : t.activeKeyFields())
            key << t.fieldByName(f).value();
        t.findKey(key);
        t.findNearest(key.mid(0, 1));
        t.findNearest(key);
        t.setRange(key.mid(0, 1), key.mid(0, 1));
        t.first();
        t.next();
        t.last();
        t.prior();
        // This also ends a range set by the caller, which setRange above has already replaced. A
        // test has to set its range again before each call.
        t.cancelRange();
    }

    QSet<QString> statements;
};

}  // namespace

TEST_F(QueryPlan, NavigationNeverSortsNorScansWhenAnIndexFits) {
    VX_SQLITE_ONLY();
    for (const char* index : {"", "ArtikelIdx", "AdresseIdx", "DatumIdx", "TextIdx"}) {
        Table t(*db);
        t.setTableName("BelegPositionen");
        t.setIndexName(index);
        t.open();
        exercise(t);
    }
    {
        // Ranges over two fields, a linked detail and a walk of a filtered view.
        Table master(*db);
        master.setTableName("BelegPositionen");
        master.open();
        DataSource ds(&master);
        Table t(*db);
        t.setTableName("BelegPositionen");
        t.setIndexName("AdresseIdx");
        t.open();
        // GruppeID descends in this index, so the range starts at group 2 and ends at group 1,
        // both for address 3.
        t.setRange({3, 2}, {3, 1});
        exercise(t);
        t.setRange({3, 2, QDate(2024, 1, 20)}, {5});
        exercise(t);
        t.setIndexName("ArtikelIdx");
        t.setMasterSource(&ds);
        t.setMasterFields("ArtikelIDa");
        for (master.first(); !master.eof(); master.next())
            t.last();
    }
    ASSERT_GT(statements.size(), 40);
    for (const QString& sql : statements) {
        const QStringList plan = db->backend().queryPlan(sql);
        const QString text = plan.join(" | ");
        // SQLite names a temporary B-tree in the plan when it has to sort rows itself, and
        // MULTI-INDEX when it answers an OR by several index searches.
        EXPECT_FALSE(text.contains("TEMP B-TREE")) << qPrintable(sql) << "\n" << qPrintable(text);
        EXPECT_FALSE(text.contains("MULTI-INDEX")) << qPrintable(sql) << "\n" << qPrintable(text);
        // Has to stop the test here, since first() may not be called on an empty list.
        ASSERT_FALSE(plan.isEmpty());
        EXPECT_TRUE(plan.first().contains("USING INDEX") ||
                    plan.first().contains("USING INTEGER PRIMARY KEY"))
            << qPrintable(sql) << "\n"
            << qPrintable(text);
        // Without a condition, reading along a whole index is fine. With one, the plan has to seek
        // (SEARCH), not walk the index and test each entry (SCAN).
        if (sql.contains(" WHERE ")) {
            EXPECT_TRUE(plan.first().startsWith("SEARCH")) << qPrintable(sql) << "\n"
                                                           << qPrintable(text);
        }
    }
}

TEST_F(QueryPlan, AWalkInsideARangeSeeksPastTheKeyInsteadOfRescanningTheRange) {
    VX_SQLITE_ONLY();
    Table t(*db);
    t.setTableName("BelegPositionen");
    t.open();
    t.setRange({2}, {2});
    // Counted up forwards and down backwards, so 0 at the end means that both walks met equally
    // many records.
    int seen = 0;
    for (t.first(); !t.eof(); t.next())
        ++seen;
    for (t.last(); !t.bof(); t.prior())
        --seen;
    // Lands on ID 151, the first of group 2 in document 15. The 50 records 1, 4, ... 148 come
    // before it in the range.
    t.findNearest({2, 15});
    const qint64 number = t.recNo();
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(number, 51);  // documents 0..29 of ten positions, a third of them in group 2
    int seeks = 0;
    for (const QString& sql : statements) {
        // The scans after a key: their condition names the key's later columns.
        const qsizetype where = sql.indexOf(" WHERE ");
        const QString condition =
            where < 0 ? QString() : sql.mid(where, sql.indexOf(" ORDER BY ") - where);
        // The quotes belong to the search text: without them, ID would also be found inside
        // GruppeID. The ORDER BY part is cut off above because columns named there only for
        // sorting don't bound the scan.
        if (!condition.contains("\"BelegID\"") && !condition.contains("\"ID\""))
            continue;
        ++seeks;
        // The range holds GruppeID equal; a scan bounded by it alone reads the range from its
        // start each time.
        const QString plan = db->backend().queryPlan(sql).join(" | ");
        // The closing bracket matters: a plan that also seeks by a later column goes on after
        // GruppeID=? and doesn't match.
        EXPECT_FALSE(plan.contains("(GruppeID=?)")) << qPrintable(sql) << "\n" << qPrintable(plan);
    }
    EXPECT_GT(seeks, 3);
}

TEST_F(QueryPlan, AWalkInsideARangeOnTheSeekColumnStartsAtTheKeyNotAtTheRangesStart) {
    VX_SQLITE_ONLY();
    Table t(*db);
    t.setTableName("BelegPositionen");
    t.open();
    // GruppeID held equal, BelegID bounded at both ends: each scan after a key starts at the
    // key, the range's start only tested.
    t.setRange({1, 5}, {1, 20});
    QStringList seen;
    for (t.first(); !t.eof(); t.next())
        seen << t.fieldByName("ID").asString();
    // Lands on ID 81. Thirty steps of 3 lead to 171, still short of the range's last record, 207.
    t.findNearest({1, 8});
    for (int i = 0; i < 30; ++i)
        t.next();
    // Documents 5 to 20 are records 50 to 209. Group 1 has the multiples of 3 among them, 51 to
    // 207, which makes 53.
    EXPECT_EQ(seen.size(), 53);
    int seeks = 0;
    for (const QString& sql : statements) {
        // Picks the statements that compare several columns with the key at once. SQLite shows
        // such a comparison as )>( in the plan only if the index seeks by it.
        if (!sql.contains(") > ("))
            continue;
        ++seeks;
        const QString plan = db->backend().queryPlan(sql).join(" | ");
        EXPECT_TRUE(plan.contains(")>(")) << qPrintable(sql) << "\n" << qPrintable(plan);
    }
    EXPECT_GT(seeks, 0);
}

TEST_F(QueryPlan, LookupsReadWithTheRecordsSeekTheirTableByItsKey) {
    VX_SQLITE_ONLY();
    TableDef articles;
    articles.name = "Artikel";
    articles.fields = {{"IDa", FieldType::String, 20}, {"Bezeichnung", FieldType::String, 40}};
    articles.primaryKey = {"IDa"};
    db->createTable(home.path(), articles);
    Table a(*db);
    a.setTableName("Artikel");
    a.open();
    // Only the even articles A0 to A12 exist, so positions with an odd article find no partner.
    for (int i = 0; i < 13; i += 2) {
        a.append();
        a.fieldByName("IDa").setValue(QString("A%1").arg(i));
        a.fieldByName("Bezeichnung").setValue(QString("Artikel %1").arg(i));
        a.post();
    }
    // Drops what was read while the articles were set up.
    statements.clear();
    Table t(*db);
    t.setTableName("BelegPositionen");
    Field& name = t.addLookupField("Bezeichnung", FieldType::String, 40,
                                   {&a, "ArtikelIDa", "IDa", "Bezeichnung"});
    t.open();
    exercise(t);
    // The first record by key is ID 0, which has no article, so both sides here look up a blank
    // key.
    t.first();
    EXPECT_EQ(
        name.asString(),
        a.lookup("IDa", {t.fieldByName("ArtikelIDa").value()}, "Bezeichnung").value(0).toString());
    int joined = 0;
    for (const QString& sql : statements) {
        // The joined lookup table goes by this alias in the SQL, and the plan repeats it.
        if (!sql.contains("_vx_j0"))
            continue;
        ++joined;
        const QString plan = db->backend().queryPlan(sql).join(" | ");
        EXPECT_TRUE(plan.contains("SEARCH _vx_j0")) << qPrintable(sql) << "\n" << qPrintable(plan);
        EXPECT_FALSE(plan.contains("SCAN _vx_j0")) << qPrintable(sql) << "\n" << qPrintable(plan);
        EXPECT_FALSE(plan.contains("TEMP B-TREE")) << qPrintable(sql) << "\n" << qPrintable(plan);
    }
    EXPECT_GT(joined, 5);
}
