// How many records the cursor reads at a time, and that reading on from the view's start stays
// right when others change the table meanwhile.
#include "platform/db/SqliteBackend.h"
#include "platform/db/Table.h"
#include "platform/db/tests/EngineFixture.h"

using namespace vx::db;
using vx::db::test::EngineTest;

namespace {

class Windows : public EngineTest {
protected:
    // Records with the IDs 10, 20, ... (n of them).
    void SetUp() override {
        EngineTest::SetUp();
        createPeople();
    }
    void addTens(int n) {
        std::vector<QVariantList> rows;
        for (int i = 1; i <= n; ++i)
            rows.push_back({i * 10, QString("Name%1").arg(i)});
        addPeople(rows);
    }
    // Reading statements run while `work` runs.
    int reads(const std::function<void()>& work) {
        int n = 0;
        db->backend().readObserver = [&n](const QString&) { ++n; };
        work();
        db->backend().readObserver = nullptr;
        return n;
    }
};

}  // namespace

TEST_F(Windows, OpeningReadsOneRecordAndAGridsPagesOneStatementEach) {
    struct Case {
        int records;
        QStringList firstIds;  // as far as 41 steps go
    };
    QStringList forty;
    for (int i = 1; i <= 42; ++i)
        forty << QString::number(i * 10);
    const Case cases[] = {{0, {}}, {1, {"10"}}, {60, forty}};
    for (const Case& c : cases) {
        db->emptyTable(home.path(), "Personen");
        addTens(c.records);
        std::unique_ptr<Table> t;
        EXPECT_EQ(reads([&] { t = openPeople(); }), 1) << c.records;
        EXPECT_EQ(t->bof(), true) << c.records;
        EXPECT_EQ(t->eof(), c.records == 0) << c.records;
        EXPECT_EQ(t->fieldByName("ID").asString(), c.firstIds.value(0)) << c.records;
        QStringList seen;
        // A grid of twenty rows and a second page: the first record is there already, two
        // pages follow in a statement each.
        const int n = reads([&] {
            t->first();
            for (int i = 0; i < 41 && !t->eof(); ++i) {
                seen << t->fieldByName("ID").asString();
                t->next();
            }
        });
        EXPECT_EQ(seen, c.firstIds.mid(0, 41)) << c.records;
        EXPECT_LE(n, 2) << c.records;
        EXPECT_EQ(t->eof(), c.records < 42) << c.records;
    }
}

TEST_F(Windows, ReadingOnFromTheStartSeesWhatAnotherProcessChangedMeanwhile) {
    struct Case {
        const char* what;
        std::vector<int> add, remove;
        QStringList next;  // the three records after the 21st
    };
    const Case cases[] = {
        {"nothing", {}, {}, {"220", "230", "240"}},
        {"one removed before", {}, {50}, {"220", "230", "240"}},
        {"one added before", {5}, {}, {"220", "230", "240"}},
        {"one added and one removed before", {5}, {50}, {"220", "230", "240"}},
        {"the following removed", {}, {220}, {"230", "240", "250"}},
        {"one added after", {215}, {}, {"215", "220", "230"}},
    };
    for (const Case& c : cases) {
        db->emptyTable(home.path(), "Personen");
        addTens(60);
        auto t = openPeople();
        // A first page read from the start, standing on its last record.
        t->last();
        t->first();
        for (int i = 0; i < 20; ++i)
            t->next();
        ASSERT_EQ(t->fieldByName("ID").asInteger(), 210) << c.what;
        {
            Database other(home.path());
            Table o(other);
            o.setTableName("Personen");
            o.open();
            for (int id : c.add) {
                o.append();
                o.fieldByName("ID").setValue(id);
                o.post();
            }
            for (int id : c.remove) {
                ASSERT_TRUE(o.findKey({id})) << c.what;
                o.deleteRecord();
            }
        }
        QStringList next;
        for (int i = 0; i < 3 && t->next(); ++i)
            next << t->fieldByName("ID").asString();
        EXPECT_EQ(next, c.next) << c.what;
        // On to the end: every record after the 21st once, as the table holds them now.
        QStringList rest = next;
        while (t->next())
            rest << t->fieldByName("ID").asString();
        Table fresh(*db);
        fresh.setTableName("Personen");
        fresh.open();
        QStringList expected;
        for (fresh.first(); !fresh.eof(); fresh.next()) {
            if (fresh.fieldByName("ID").asInteger() > 210)
                expected << fresh.fieldByName("ID").asString();
        }
        EXPECT_EQ(rest, expected) << c.what;
    }
}
