// How many records the cursor reads at a time, and that reading on from the view's start stays
// right when others change the table meanwhile.
#include "platform/db/DataSource.h"
#include "platform/db/SqliteBackend.h"
#include "platform/db/Table.h"
#include "platform/db/tests/EngineFixture.h"

#include <sqlite3.h>
#include <QMap>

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
    // A master table of places (key "Ort"), opened.
    std::unique_ptr<Table> openPlaces() {
        TableDef orte;
        orte.name = "Orte";
        orte.fields = {str("Ort", 20)};
        orte.primaryKey = {"Ort"};
        db->createTable(home.path(), orte);
        auto places = std::make_unique<Table>(*db);
        places->setTableName("Orte");
        places->open();
        return places;
    }
    // Whether a statement of this connection is still running (holding its read open).
    bool statementRunning() const {
        for (sqlite3_stmt* s = sqlite3_next_stmt(db->handle(), nullptr); s;
             s = sqlite3_next_stmt(db->handle(), s)) {
            if (sqlite3_stmt_busy(s))
                return true;
        }
        return false;
    }
    // The IDs of up to `steps` records from the current one on, the cursor moving on past them.
    static QStringList walkIds(Table& t, int steps) {
        QStringList seen;
        for (int i = 0; i < steps && !t.eof(); ++i) {
            seen << t.fieldByName("ID").asString();
            t.next();
        }
        return seen;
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

TEST_F(Windows, ANewCursorReadsItsFirstPageAsFarAsTheLastOneClosedOnItsViewWalked) {
    addTens(60);
    // Opened and then put on an index (all ages blank: in ID order), so that first() reads.
    const auto open = [&](const QString& index) {
        auto t = openPeople();
        t->setIndexName(index);
        return t;
    };
    const auto walk = [](Table& t, int n) {
        QStringList seen;
        t.first();
        for (int i = 0; i < n && !t.eof(); ++i) {
            seen << t.fieldByName("ID").asString();
            t.next();
        }
        return seen;
    };
    QStringList tens;
    for (int i = 1; i <= 41; ++i)
        tens << QString::number(i * 10);
    // Nobody walked this view before: a page and then the next.
    auto first = open("AlterIdx");
    EXPECT_EQ(reads([&] { EXPECT_EQ(walk(*first, 41), tens); }), 2);
    first.reset();
    // The next cursor on it reads as far in one statement, and what it reads is the table as it
    // is now: a record added and one removed since.
    addPeople({{5, "Name0"}});
    {
        auto gone = openPeople();
        ASSERT_TRUE(gone->findKey({20}));
        gone->deleteRecord();
    }
    auto second = open("AlterIdx");
    const QStringList now = QStringList{"5", "10"} + tens.mid(2);
    EXPECT_EQ(reads([&] { EXPECT_EQ(walk(*second, 41), now); }), 1);
    EXPECT_EQ(second->fieldByName("ID").asString(), "420");
    // Another view has a walk of its own.
    auto byName = open("NameIdx");
    EXPECT_EQ(reads([&] { EXPECT_EQ(walk(*byName, 41).size(), 41); }), 2);
}

TEST_F(Windows, AnotherIndexKeepsTheRecordAndReadsItAgainOnlyWhenItMayHaveChanged) {
    addTens(30);
    auto t = openPeople();
    ASSERT_TRUE(t->findKey({20}));
    // Nothing saved since it was read, and no range or link: the record as read stays.
    EXPECT_EQ(reads([&] { t->setIndexName("NameIdx"); }), 0);
    EXPECT_EQ(t->fieldByName("ID").asInteger(), 20);
    EXPECT_EQ(t->fieldByName("Name").asString(), "Name2");
    t->next();
    EXPECT_EQ(t->fieldByName("Name").asString(), "Name20");  // in the new order
    // A sibling's save of the record since: it is read again, as saved.
    ASSERT_TRUE(t->findKey({"Name2"}));
    auto sibling = openPeople();
    ASSERT_TRUE(sibling->findKey({20}));
    sibling->edit();
    sibling->fieldByName("Name").setValue("Zweiter");
    sibling->post();
    EXPECT_EQ(reads([&] { t->setIndexFieldNames("ID"); }), 1);
    EXPECT_EQ(t->fieldByName("ID").asInteger(), 20);
    EXPECT_EQ(t->fieldByName("Name").asString(), "Zweiter");
    // A range leaves with the old index: whether the record is still there is read.
    t->setRange({10}, {20});
    ASSERT_EQ(t->fieldByName("ID").asInteger(), 10);
    t->next();
    EXPECT_EQ(reads([&] { t->setIndexName("NameIdx"); }), 1);
    EXPECT_EQ(t->fieldByName("ID").asInteger(), 20);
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
            auto otherStore = vx::test::openTestDatabase(home.path());
            Database& other = *otherStore;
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

TEST_F(Windows, FirstPageFollowsHowFarTheLastWalkFromTheStartWent) {
    addTens(100);
    auto t = openPeople();
    auto walk = [&](int steps) {
        QStringList seen;
        t->first();
        for (int i = 0; i < steps && !t->eof(); ++i) {
            seen << t->fieldByName("ID").asString();
            t->next();
        }
        return seen;
    };
    auto expected = [](int from, int n) {
        QStringList ids;
        for (int i = 0; i < n; ++i)
            ids << QString::number((from + i) * 10);
        return ids;
    };
    walk(40);
    // A second walk as deep as the first needs no second statement.
    QStringList seen;
    EXPECT_EQ(reads([&] { seen = walk(40); }), 1);
    EXPECT_EQ(seen, expected(1, 40));
    // A sibling's save in front of the window is seen by the next first page.
    auto sibling = openPeople();
    sibling->append();
    sibling->fieldByName("ID").setValue(5);
    sibling->post();
    seen = walk(40);
    EXPECT_EQ(seen.first(), "5");
    EXPECT_EQ(seen.mid(1), expected(1, 39));
    // Past the largest window the walk still goes on in order, and so does the one after it.
    seen = walk(90);
    EXPECT_EQ(seen.mid(1), expected(1, 89));
    seen = walk(90);
    EXPECT_EQ(seen.mid(1), expected(1, 89));
    // A short walk makes the first page after it small again (once the window has gone
    // elsewhere): its next page is a statement of its own.
    walk(3);
    t->last();
    EXPECT_EQ(reads([&] { seen = walk(40); }), 2);
    EXPECT_EQ(seen.mid(1), expected(1, 39));
}

TEST_F(Windows, RefreshReadsOnlyWhenSomethingChanged) {
    addTens(30);
    auto t = openPeople();
    t->first();
    t->next();
    int scrolls = 0;
    t->afterScroll = [&](Table&) { ++scrolls; };
    // Only the change check runs; handlers and bound controls hear of the refresh as before.
    EXPECT_EQ(reads([&] { t->refresh(); }), 0);
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(t->fieldByName("ID").asInteger(), 20);
    {
        auto otherStore = vx::test::openTestDatabase(home.path());
        Database& other = *otherStore;
        Table o(other);
        o.setTableName("Personen");
        o.open();
        ASSERT_TRUE(o.findKey({20}));
        o.edit();
        o.fieldByName("Name").setValue("Neu");
        o.post();
    }
    EXPECT_GE(reads([&] { t->refresh(); }), 1);
    EXPECT_EQ(t->fieldByName("Name").asString(), "Neu");
    auto sibling = openPeople();
    ASSERT_TRUE(sibling->findKey({20}));
    sibling->edit();
    sibling->fieldByName("Name").setValue("Neuer");
    sibling->post();
    t->refresh();
    EXPECT_EQ(t->fieldByName("Name").asString(), "Neuer");
}

TEST_F(Windows, AReadThatFillsItsLimitGivesEveryRecordAndLeavesNoStatementRunning) {
    VX_SQLITE_ONLY();
    // Reads that stop at their limit (the first record, a search, full windows) and reads that
    // run out before it.
    for (const int records : {0, 1, 2, 5, 60}) {
        SCOPED_TRACE(records);
        db->emptyTable(home.path(), "Personen");
        addTens(records);
        QStringList ids, backwards;
        for (int i = 1; i <= records; ++i)
            ids << QString::number(i * 10);
        for (int i = records; i >= 1; --i)
            backwards << QString::number(i * 10);
        auto t = openPeople();
        EXPECT_FALSE(statementRunning());
        EXPECT_EQ(all(*t), ids);
        EXPECT_EQ(allBackwards(*t), backwards);
        EXPECT_FALSE(statementRunning());
        for (int i = 1; i <= records; ++i) {
            ASSERT_TRUE(t->findKey({i * 10}));
            EXPECT_EQ(t->fieldByName("ID").asInteger(), i * 10);
            EXPECT_FALSE(statementRunning());
        }
        EXPECT_FALSE(t->findKey({15}));
        // No read left open: another process's record is seen at once.
        {
            auto otherStore = vx::test::openTestDatabase(home.path());
            Table o(*otherStore);
            o.setTableName("Personen");
            o.open();
            o.append();
            o.fieldByName("ID").setValue(15);
            o.post();
        }
        t->refresh();
        ASSERT_TRUE(t->findKey({15}));
        EXPECT_EQ(t->fieldByName("ID").asInteger(), 15);
        EXPECT_FALSE(statementRunning());
    }
}

TEST_F(Windows, ANewRangeReadsAsFarAsTheWalksAfterTheLastOneWent) {
    addTens(100);
    auto t = openPeople();
    QStringList seen;
    auto walk = [&](int steps) {
        seen.clear();
        for (int i = 0; i < steps && !t->eof(); ++i) {
            seen << t->fieldByName("ID").asString();
            t->next();
        }
    };
    auto expected = [](int from, int n) {
        QStringList ids;
        for (int i = 0; i < n; ++i)
            ids << QString::number((from + i) * 10);
        return ids;
    };
    // A range, a search in it and a grid page from the record found: a statement each.
    EXPECT_EQ(reads([&] {
                  t->setRange({100}, {900});
                  t->findNearest({455});
                  walk(21);
              }),
              3);
    EXPECT_EQ(seen, expected(46, 21));
    // Walked from its start, the next range reads its first page as far in one statement.
    t->setRange({200}, {900});
    walk(30);
    EXPECT_EQ(seen, expected(20, 30));
    EXPECT_EQ(reads([&] {
                  t->setRange({300}, {900});
                  walk(30);
              }),
              1);
    EXPECT_EQ(seen, expected(30, 30));
}

// A view given back to a caller that moves the cursor on by itself reads its first record
// alone; walking on from there still gives every record in order, a page at a time.
TEST_F(Windows, AViewRestoredWithoutReadingAheadReadsItsFirstRecordAlone) {
    addTens(100);
    auto t = openPeople();
    Table::View whole = t->saveView();
    whole.position = {};  // its record is gone: the cursor goes to the first one
    QStringList seen;
    QStringList first30;
    for (int i = 1; i <= 30; ++i)
        first30 << QString::number(i * 10);
    for (const bool ahead : {true, false}) {
        SCOPED_TRACE(ahead ? "read ahead" : "first record alone");
        t->setRange({500}, {1000});
        walkIds(*t, 40);
        EXPECT_EQ(reads([&] { t->restoreView(whole, ahead); }), 1);
        EXPECT_TRUE(t->bof());
        EXPECT_EQ(t->fieldByName("ID").asInteger(), 10);
        EXPECT_EQ(reads([&] { seen = walkIds(*t, 30); }), ahead ? 0 : 1);
        EXPECT_EQ(seen, first30);
    }
}

TEST_F(Windows, ASearchReadsTheNextPageAsTallAsTheWalkAfterTheLastSearch) {
    addTens(100);
    auto t = openPeople();
    auto walk = [&](int steps) {
        QStringList seen;
        for (int i = 0; i < steps && !t->eof(); ++i) {
            seen << t->fieldByName("ID").asString();
            t->next();
        }
        return seen;
    };
    t->findNearest({200});
    walk(40);
    // The walk after it went forty records: the next search reads the record and as far in
    // one statement, and going back over them reads nothing.
    QStringList seen;
    EXPECT_EQ(reads([&] {
                  t->findNearest({305});
                  seen = walk(40);
                  t->moveBy(-40);
              }),
              1);
    EXPECT_EQ(seen.first(), "310");
    EXPECT_EQ(seen.last(), "700");
    EXPECT_EQ(t->fieldByName("ID").asInteger(), 310);
}

namespace {

class NeededFields : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        createPeople();
        addStandardPeople();
    }
    // The columns the reading statements named while `work` ran, of those of the table.
    QSet<QString> columnsRead(const std::function<void()>& work) {
        QSet<QString> named;
        db->backend().readObserver = [&named](const QString& sql) {
            const QString select = sql.section(" FROM ", 0, 0);
            for (const char* c : {"Name", "Ort", "Alter", "Aktiv", "Datum", "Betrag"}) {
                if (select.contains(QString("\"%1\"").arg(c)))
                    named.insert(c);
            }
        };
        work();
        db->backend().readObserver = nullptr;
        return named;
    }
};

}  // namespace

TEST_F(NeededFields, EveryFieldReadsAsWithoutThemInEachOrderAndDirection) {
    const char* fields[] = {"ID", "Name", "Ort", "Alter", "Aktiv", "Datum", "Betrag"};
    for (const char* index : {"", "NameIdx", "OrtIdx", "AlterIdx"}) {
        auto plain = openPeople(index);
        auto lean = openPeople(index);
        lean->setNeededFields("Name");
        for (const char* f : fields) {
            // Each field outside the set is first met on some record of a walk.
            lean->setNeededFields("Name");
            EXPECT_EQ(all(*lean, f), all(*plain, f)) << index << ' ' << f;
            lean->setNeededFields("Name");
            EXPECT_EQ(allBackwards(*lean, f), allBackwards(*plain, f)) << index << ' ' << f;
        }
    }
}

TEST_F(NeededFields, ReadsFetchTheNeededAndKeyFieldsUntilAnotherIsAskedFor) {
    auto t = openPeople("OrtIdx");
    t->setNeededFields("Name");
    EXPECT_EQ(columnsRead([&] {
                  t->first();
                  walk(*t, "Name");
              }),
              QSet<QString>({"Name", "Ort", "Alter"}))
        << "the index's fields come with every record";
    ASSERT_TRUE(t->locate("ID", {1}));
    EXPECT_DOUBLE_EQ(t->fieldByName("Betrag").asFloat(), 10.5);
    EXPECT_EQ(columnsRead([&] { all(*t, "Betrag"); }).contains("Betrag"), true);
    t->setNeededFields("Name");
    EXPECT_EQ(columnsRead([&] { all(*t, "Name"); }).contains("Betrag"), false)
        << "declared anew, the fields asked for meanwhile are left out again";
    t->setNeededFields({});
    EXPECT_EQ(columnsRead([&] {
                  t->setFilter("Alter>0");
                  t->setFiltered(true);
                  all(*t, "Name");
              }).size(),
              6)
        << "all again";
}

TEST_F(NeededFields, EditingReadsAndKeepsTheWholeRecord) {
    auto t = openPeople();
    t->setNeededFields("Name");
    ASSERT_TRUE(t->findKey({9}));
    t->edit();
    EXPECT_DOUBLE_EQ(t->fieldByName("Betrag").asFloat(), 2.0);
    EXPECT_EQ(t->fieldByName("Datum").asDate(), QDate(2024, 5, 5));
    t->fieldByName("Name").setValue("O'Neill");
    t->post();
    auto check = openPeople();
    ASSERT_TRUE(check->findKey({9}));
    EXPECT_EQ(check->fieldByName("Name").asString(), "O'Neill");
    EXPECT_EQ(check->fieldByName("Ort").asString(), "Bonn");
    EXPECT_EQ(check->fieldByName("Alter").asInteger(), 61);
    EXPECT_DOUBLE_EQ(check->fieldByName("Betrag").asFloat(), 2.0);
    // A new record likewise.
    t->append();
    t->fieldByName("ID").setValue(11);
    t->fieldByName("Ort").setValue("Trier");
    t->post();
    ASSERT_TRUE(check->findKey({11}));
    EXPECT_EQ(check->fieldByName("Ort").asString(), "Trier");
}

TEST_F(NeededFields, AnotherIndexMovesOnFromTheRecordByItsOwnFields) {
    auto plain = openPeople("OrtIdx");
    auto t = openPeople();
    t->setNeededFields("Name");
    ASSERT_TRUE(t->findKey({3}));  // read without its place and age
    t->setIndexName("OrtIdx");
    ASSERT_TRUE(plain->locate("ID", {3}));
    EXPECT_EQ(walk(*t), walk(*plain));
}

// The rows read again fill the storage of those read before; values taken from the records
// stay as they were taken.
TEST_F(NeededFields, ValuesTakenFromRecordsStayAsTheCursorReadsOn) {
    auto plain = openPeople("NameIdx");
    auto t = openPeople("NameIdx");
    t->setNeededFields("Name");
    std::vector<QVariant> taken;
    QStringList texts;
    for (t->first(); !t->eof(); t->next()) {
        taken.push_back(t->fieldByName("Name").value());
        texts << t->fieldByName("Name").asString();
    }
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(allBackwards(*t, "Name"), allBackwards(*plain, "Name"));
        t->findNearest({"O"});
        plain->findNearest({"O"});
        EXPECT_EQ(walk(*t, "Name"), walk(*plain, "Name"));
        t->refresh();
    }
    QStringList now;
    for (const QVariant& v : taken)
        now << v.toString();
    EXPECT_EQ(now, texts);
    EXPECT_EQ(texts, all(*plain, "Name"));
}

// A field the view holds equal to one value is not read with each record but shows that value,
// as stored: blank as blank, and a caseless one (whose equal values may differ in case) is read.
// Another value of the view's shape shows that one.
TEST_F(NeededFields, FieldsTheViewHoldsEqualShowTheirStoredValues) {
    const struct {
        const char* index;
        QVariantList key;
        const char* field;
        QStringList ids, values;
        bool read;
    } cases[] = {
        {"AlterIdx", {40}, "Alter", {"1", "8"}, {"40", "40"}, false},
        {"AlterIdx", {QVariant()}, "Alter", {"4", "7"}, {"", ""}, false},
        {"OrtIdx", {"köln", 50}, "Alter", {"6"}, {"50"}, false},
        {"OrtIdx", {"köln"}, "Ort", {"6", "2"}, {"Köln", "Köln"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.index) + ' ' + c.key.first().toString().toStdString());
        auto t = openPeople(c.index);
        t->setNeededFields("Name");
        t->setRange(c.key, c.key);
        QStringList values;
        const QSet<QString> named = columnsRead([&] {
            t->first();
            EXPECT_EQ(walk(*t), c.ids);
            for (t->first(); !t->eof(); t->next())
                values << t->fieldByName(c.field).asString();
        });
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(named.contains(c.field), c.read);
    }
    // Other values of the same shape, with records another process moved meanwhile.
    auto t = openPeople("AlterIdx");
    t->setNeededFields("Name");
    t->setRange({40}, {40});
    EXPECT_EQ(all(*t, "Alter"), QStringList({"40", "40"}));
    {
        auto otherStore = vx::test::openTestDatabase(home.path());
        Table o(*otherStore);
        o.setTableName("Personen");
        o.open();
        for (const auto& [id, alter] : {std::pair{1, 30}, std::pair{5, 40}}) {
            ASSERT_TRUE(o.findKey({id}));
            o.edit();
            o.fieldByName("Alter").setValue(alter);
            o.post();
        }
    }
    t->setRange({30}, {30});
    EXPECT_EQ(all(*t), ids("1 2 3"));
    EXPECT_EQ(all(*t, "Alter"), QStringList({"30", "30", "30"}));
    t->setRange({40}, {40});
    EXPECT_EQ(all(*t), ids("5 8"));
    EXPECT_EQ(all(*t, "Alter"), QStringList({"40", "40"}));
}

// A new record saved into a view of a master link and a filter text that it meets is current
// as written, without being read again; one the view does not hold leaves the cursor elsewhere.
// Either way it is stored as typed.
TEST_F(Windows, ASavedNewRecordTheViewHoldsIsNotReadAgain) {
    addTens(3);
    auto placesOwner = openPlaces();
    Table& places = *placesOwner;
    places.append();
    places.fieldByName("Ort").setValue("Bonn");
    places.post();
    DataSource source(&places);
    const struct {
        const char* what;
        const char* filter;
        const char* ort;
        int alter;
        bool current;
    } cases[] = {
        {"master link", "", "Bonn", 20, true},
        {"master link and filter", "Alter<50", "Bonn", 20, true},
        {"a blank the filter takes", "Alter<50", "Bonn", 0, true},
        {"filter refuses", "Alter<50", "Bonn", 60, false},
        {"other master value", "", "Köln", 20, false},
    };
    int id = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Table t(*db);
        t.setTableName("Personen");
        t.setIndexName("OrtIdx");
        t.open();
        t.setMasterSource(&source);
        t.setMasterFields("Ort");
        if (*c.filter) {
            t.setFilter(c.filter);
            t.setFiltered(true);
        }
        const qint64 before = t.recordCount();
        t.append();
        t.fieldByName("ID").setValue(++id);
        t.fieldByName("Name").setValue("Neu");
        t.fieldByName("Ort").setValue(c.ort);
        t.fieldByName("Alter").setValue(c.alter > 0 ? QVariant(c.alter) : QVariant());
        const int n = reads([&] { t.post(); });
        EXPECT_EQ(t.recordCount(), before + (c.current ? 1 : 0));
        if (c.current) {
            EXPECT_EQ(n, 0);
            EXPECT_EQ(t.fieldByName("ID").asInteger(), id);
            EXPECT_EQ(t.fieldByName("Name").asString(), "Neu");
            EXPECT_EQ(t.fieldByName("Alter").isNull(), c.alter == 0);
            EXPECT_EQ(t.fieldByName("Alter").asInteger(), c.alter);
            t.refresh();
            EXPECT_EQ(t.fieldByName("ID").asInteger(), id) << "as stored";
        } else {
            EXPECT_TRUE(t.eof() || t.fieldByName("ID").asInteger() != id);
        }
        auto check = openPeople();
        ASSERT_TRUE(check->findKey({id}));
        EXPECT_EQ(check->fieldByName("Ort").asString(), c.ort);
    }
}

// A detail walked to its end with one master (a report) reads the next master's records in one
// statement, as they are stored then: another connection's saves since the last read are in
// it. A detail left after a few records reads a grid's page first.
TEST_F(Windows, ADetailWalkedToItsEndReadsTheNextMastersRecordsInOneStatement) {
    // No look for other processes' saves may fall inside the walk on a slow run: what they
    // stored must come with the read itself.
    db->setPollInterval(600'000);
    auto placesOwner = openPlaces();
    Table& places = *placesOwner;
    std::vector<QVariantList> rows;
    QStringList expected;  // of Bonn, in the index's order (age descending)
    for (const char* ort : {"Aachen", "Bonn"}) {
        places.append();
        places.fieldByName("Ort").setValue(ort);
        places.post();
        for (int i = 0; i < 50; ++i) {
            const int id = int(rows.size()) + 1;
            rows.push_back({id, QString("N%1").arg(id), ort, 100 - i});
            if (*ort == 'B' && i != 7)
                expected << QString::number(id);
        }
    }
    addPeople(rows);
    expected.insert(0, "500");
    const struct {
        const char* what;
        int walked;  // records of Aachen walked; -1 to the end
        bool oneRead;
    } cases[] = {{"walked to the end", -1, true}, {"a few records shown", 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DataSource source(&places);
        auto detail = openPeople("OrtIdx");
        detail->setMasterSource(&source);
        detail->setMasterFields("Ort");
        places.first();
        detail->first();
        for (int i = 0; i != c.walked && !detail->eof(); ++i)
            detail->next();
        {
            // Bonn as another process left it meanwhile: one record more, one less.
            auto otherStore = vx::test::openTestDatabase(home.path());
            Table o(*otherStore);
            o.setTableName("Personen");
            o.open();
            o.append();
            o.fieldByName("ID").setValue(500);
            o.fieldByName("Ort").setValue("Bonn");
            o.fieldByName("Alter").setValue(200);
            o.post();
            ASSERT_TRUE(o.findKey({58}));
            o.deleteRecord();
        }
        QStringList seen;
        const int n = reads([&] {
            places.next();
            seen = walk(*detail);
        });
        EXPECT_EQ(seen, expected);
        if (c.oneRead)
            EXPECT_EQ(n, 1);
        else
            EXPECT_GT(n, 1);
        // As it was, for the next case.
        auto t = openPeople();
        ASSERT_TRUE(t->findKey({500}));
        t->deleteRecord();
        t->append();
        for (const auto& [field, value] : {std::pair<const char*, QVariant>{"ID", 58},
                                           {"Name", "N58"},
                                           {"Ort", "Bonn"},
                                           {"Alter", 93}})
            t->fieldByName(field).setValue(value);
        t->post();
    }
}

// A report walks each master's details to their end: details longer than a grid's windows come
// in one statement as well, in order and whole, however long the one before was.
TEST_F(Windows, DetailsWalkedToTheirEndComeInOneStatementAlsoBeyondAWindow) {
    db->setPollInterval(600'000);
    auto placesOwner = openPlaces();
    Table& places = *placesOwner;
    // Records per place, in the masters' order; the first place's walk makes the others whole.
    const std::pair<const char*, int> counts[] = {
        {"Aachen", 3}, {"Bonn", 200}, {"Celle", 65}, {"Dessau", 1}, {"Essen", 130}};
    std::vector<QVariantList> rows;
    QMap<QString, QStringList> expected;  // in the index's order (age descending)
    for (const auto& [ort, n] : counts) {
        places.append();
        places.fieldByName("Ort").setValue(ort);
        places.post();
        for (int i = 0; i < n; ++i) {
            const int id = int(rows.size()) + 1;
            rows.push_back({id, QString("N%1").arg(id), ort, 1000 - i});
            expected[ort] << QString::number(id);
        }
    }
    addPeople(rows);
    DataSource source(&places);
    auto detail = openPeople("OrtIdx");
    detail->setMasterSource(&source);
    detail->setMasterFields("Ort");
    places.first();
    detail->first();
    EXPECT_EQ(walk(*detail), expected["Aachen"]);
    for (const auto& place : counts) {
        const char* ort = place.first;
        if (places.fieldByName("Ort").asString() == ort)
            continue;
        SCOPED_TRACE(ort);
        QStringList seen;
        const int n = reads([&] {
            places.next();
            seen = walk(*detail);
        });
        EXPECT_EQ(places.fieldByName("Ort").asString(), ort);
        EXPECT_EQ(seen, expected[ort]);
        EXPECT_EQ(n, 1);
        // Back over the walk: the records read are the window's.
        QStringList back;
        for (detail->last(); !detail->bof(); detail->prior())
            back.prepend(detail->fieldByName("ID").asString());
        EXPECT_EQ(back, expected[ort]);
        detail->last();
        detail->next();  // at the end again, as a report leaves it
    }
}

TEST_F(Windows, RowsFilledAgainShowEachRecordsOwnValues) {
    // Longer and shorter texts, letters of two and four bytes, a leading byte order mark, blanks
    // and numbers after texts: each record read into a row another record had left.
    const QString four = QString::fromUcs4(U"\U0001F600");
    const QStringList names = {"Ötzi",
                               "A",
                               "Straßenbahnfahrer",
                               QString(QChar(0xFEFF)) + "x",
                               four + "ü" + four,
                               "",
                               "Zürich-Nord",
                               "ß"};
    const QStringList places = {"", "Köln", "", "Berlin", "", "Gießen", "", "Ulm"};
    std::vector<QVariantList> rows;
    for (int i = 0; i < 150; ++i) {
        const int k = i % int(names.size());
        rows.push_back({i + 1, names[k], places[(i / 3) % places.size()],
                        i % 4 == 0 ? QVariant() : QVariant(i), QVariant(), QString(),
                        i % 5 == 0 ? QVariant() : QVariant(i / 4.0)});
    }
    addPeople(rows);
    // Two cursors one after the other: the second reads into the rows the first left.
    for (int round = 0; round < 2; ++round) {
        auto t = openPeople();
        t->first();
        for (int i = 0; i < 150; ++i) {
            ASSERT_FALSE(t->eof()) << round << " " << i;
            const QVariantList& r = rows[size_t(i)];
            EXPECT_EQ(t->fieldByName("ID").asInteger(), i + 1) << round;
            // As a new row decodes the stored text (a leading byte order mark is dropped).
            const QString name = QString::fromUtf8(r[1].toString().toUtf8());
            EXPECT_EQ(t->fieldByName("Name").value(), name.isEmpty() ? QVariant() : QVariant(name))
                << round << " " << i;
            EXPECT_EQ(t->fieldByName("Ort").value(), r[2].toString().isEmpty() ? QVariant() : r[2])
                << round << " " << i;
            EXPECT_EQ(t->fieldByName("Alter").value(), r[3]) << round << " " << i;
            EXPECT_EQ(t->fieldByName("Betrag").value(), r[6]) << round << " " << i;
            t->next();
        }
        EXPECT_TRUE(t->eof());
    }
}

TEST_F(Windows, RowsARecordFilterPassesOverServeTheNextRecordsWithTheirOwnValues) {
    // Texts of several lengths and blanks: a row a rejected record left holds other kinds and
    // lengths of values than the record read into it next.
    const QStringList names = {"Ötzi", "", "Straßenbahnfahrer", "A", "Zürich-Nord"};
    std::vector<QVariantList> rows;
    for (int i = 0; i < 300; ++i)
        rows.push_back({i + 1, names[i % names.size()],
                        i % 3 == 0 ? QVariant() : QVariant(QString("Ort%1").arg(i)),
                        i % 4 == 0 ? QVariant() : QVariant(i), QVariant(), QString(),
                        QVariant(i / 4.0)});
    addPeople(rows);
    // Few records pass, spread so that most windows take several batches of records tested.
    const auto passes = [](int id) { return id % 7 == 3 || id % 50 == 0; };
    QList<int> expected;
    for (int id = 1; id <= 300; ++id) {
        if (passes(id))
            expected << id;
    }
    const auto blankOr = [](const QVariant& v) { return v.toString().isEmpty() ? QVariant() : v; };
    const auto shows = [&](Table& t, int id) {
        const QVariantList& r = rows[size_t(id - 1)];
        return t.fieldByName("Name").value() == blankOr(r[1]) &&
               t.fieldByName("Ort").value() == blankOr(r[2]) &&
               t.fieldByName("Alter").value() == r[3] && t.fieldByName("Betrag").value() == r[6];
    };
    // Two cursors one after the other: the second reads into the rows the first left.
    for (int round = 0; round < 2; ++round) {
        auto t = openPeople();
        t->setFilterRecord([&](Table& r) { return passes(r.fieldByName("ID").asInteger()); });
        t->setFiltered(true);
        QList<int> forward;
        QVariantList taken;
        for (t->first(); !t->eof(); t->next()) {
            forward << t->fieldByName("ID").asInteger();
            EXPECT_TRUE(shows(*t, forward.back())) << round << " " << forward.back();
            taken << t->fieldByName("Name").value();
        }
        EXPECT_EQ(forward, expected) << round;
        // Values taken from the records stay as read while their rows serve other records.
        for (qsizetype i = 0; i < taken.size() && i < expected.size(); ++i)
            EXPECT_EQ(taken[i], blankOr(rows[size_t(expected[i] - 1)][1])) << round << " " << i;
        QList<int> backward;
        for (t->last(); !t->bof(); t->prior()) {
            backward.prepend(t->fieldByName("ID").asInteger());
            EXPECT_TRUE(shows(*t, backward.front())) << round << " " << backward.front();
        }
        EXPECT_EQ(backward, expected) << round;
    }
}

TEST_F(Windows, ACallbackFilterWalkedOverSeveralBatchesShowsEachRecordsOwnValues) {
    // Records refused by the filter leave their rows to the next batch's reads; the last record
    // of a batch taken or refused decides where the next batch starts.
    std::vector<QVariantList> rows;
    for (int i = 1; i <= 300; ++i)
        rows.push_back({i, QString("Name%1%2").arg(QString(i % 7, QChar(u'x'))).arg(i),
                        i % 3 == 0 ? QString() : QString("Ort%1").arg(i),
                        i % 4 == 0 ? QVariant() : QVariant(i)});
    addPeople(rows);
    struct Case {
        const char* name;
        std::function<bool(int)> takes;
    };
    const Case cases[] = {
        {"every third", [](int id) { return id % 3 == 1; }},
        {"the last of each batch", [](int id) { return id % 64 == 0; }},
        {"the first of each batch", [](int id) { return id % 64 == 1; }},
        {"after a long refused run", [](int id) { return id > 250 || id == 5; }},
        {"none", [](int) { return false; }},
    };
    for (const Case& c : cases) {
        auto t = openPeople();
        t->setFilterRecord([&c](Table& r) { return c.takes(r.fieldByName("ID").asInteger()); });
        t->setFiltered(true);
        std::vector<int> want;
        for (int i = 1; i <= 300; ++i) {
            if (c.takes(i))
                want.push_back(i);
        }
        std::vector<int> seen;
        for (t->first(); !t->eof(); t->next()) {
            const int id = t->fieldByName("ID").asInteger();
            seen.push_back(id);
            ASSERT_TRUE(id >= 1 && id <= 300) << c.name;
            const QVariantList& r = rows[size_t(id - 1)];
            EXPECT_EQ(t->fieldByName("Name").asString(), r[1].toString()) << c.name << " " << id;
            EXPECT_EQ(t->fieldByName("Ort").value(), r[2].toString().isEmpty() ? QVariant() : r[2])
                << c.name << " " << id;
            EXPECT_EQ(t->fieldByName("Alter").value(), r[3]) << c.name << " " << id;
        }
        EXPECT_EQ(seen, want) << c.name;
        std::vector<int> back;
        for (t->last(); !t->bof(); t->prior())
            back.push_back(t->fieldByName("ID").asInteger());
        EXPECT_EQ(back, std::vector<int>(want.rbegin(), want.rend())) << c.name;
    }
}
