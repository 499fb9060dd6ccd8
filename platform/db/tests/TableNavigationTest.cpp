/*
 * Runs table cursors against small tables in a temporary store and compares what they visit with
 * strings of record IDs written in visiting order. Most tests open a cursor on an index, narrow it
 * by a range, a filter or a master link, and then check forward reading, backward reading and the
 * record count against the same list. Navigation tests start from ten standard people, while the
 * EngineTest ones build their own rows. Second cursors and second connections then change records
 * to show when an open cursor notices. The expected strings depend on those ten records and on the
 * index orders, so changing either one affects many tests.
 */
#include "platform/db/Collation.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/db/TableSupport.h"
#include "platform/db/Transaction.h"
#include "platform/db/tests/EngineFixture.h"

#include <sqlite3.h>
#include <QDir>
#include <QRandomGenerator>
#include <algorithm>
#include <functional>
#include <optional>

using namespace vx::db;
using vx::db::test::EngineTest;

namespace {

// Gives each test the ten standard records afresh, so a test may edit, delete or empty the table
// without disturbing the next one.
class Navigation : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // createPeople starts the table over when it already exists; tests that call it again in a
        // loop count on this to get back to ten records.
        createPeople();
        addStandardPeople();
    }
};

}  // namespace

// The key breaks ties between equal index values, which fixes one exact order for each index: the
// two records named Meier read as 1 8 and the two aged 40 as 1 8.
TEST_F(Navigation, EachIndexGivesItsOrderBothWays) {
    struct Case {
        const char* index;
        const char* order;
    };
    // Names without case, blanks lowest, ties by key; Alter descending with blanks last.
    const Case cases[] = {
        {"", "1 2 3 4 5 6 7 8 9 10"},
        {"NameIdx", "4 5 10 1 8 2 3 9 7 6"},
        {"OrtIdx", "8 5 1 3 7 9 10 4 6 2"},
        {"AlterIdx", "9 6 1 8 2 3 5 10 4 7"},
    };
    for (const Case& c : cases) {
        auto t = openPeople(c.index);
        // Backward reading has to mirror the ties as well. In AlterIdx the records aged 40 read 1
        // 8 forwards and 8 1 backwards, so the whole list is simply reversed.
        QStringList back = ids(c.order);
        std::reverse(back.begin(), back.end());
        EXPECT_EQ(all(*t), ids(c.order)) << c.index;
        EXPECT_EQ(allBackwards(*t), back) << c.index;
    }
}

// Walks off both ends of the table and then empties it under the open cursor. A move that cannot
// be made reports so and leaves the cursor on its record.
TEST_F(Navigation, EndsAndMoves) {
    auto t = openPeople();
    EXPECT_TRUE(t->bof());
    EXPECT_FALSE(t->eof());
    // A failed step back keeps the cursor on the first record, so ID 1 can still be read
    // afterwards.
    EXPECT_FALSE(t->prior());
    EXPECT_EQ(t->fieldByName("ID").asInteger(), 1);
    // moveBy answers the signed number of steps really taken. Four steps from ID 1 reach ID 5;
    // asking for ten back from there finds only four, gives -4 and sets bof.
    EXPECT_EQ(t->moveBy(4), 4);
    EXPECT_EQ(t->fieldByName("ID").asInteger(), 5);
    EXPECT_EQ(t->moveBy(-10), -4);
    EXPECT_TRUE(t->bof());
    t->last();
    // last sets eof at once although the cursor stands on a real record, just as opening sets bof.
    // One successful step back clears it again.
    EXPECT_TRUE(t->eof());
    EXPECT_FALSE(t->next());
    EXPECT_EQ(t->fieldByName("ID").asInteger(), 10);
    EXPECT_TRUE(t->prior());
    EXPECT_FALSE(t->eof());
    // recNo counts from 1, so the last but one of ten records is number 9.
    EXPECT_EQ(t->recNo(), 9);
    EXPECT_EQ(t->recordCount(), 10);

    // The table is emptied while the cursor is open. With no record left, both ends are true at
    // once, fields read as null and the record number is 0.
    db->emptyTable(home.path(), "Personen");
    t->first();
    EXPECT_TRUE(t->isEmpty());
    EXPECT_TRUE(t->eof() && t->bof());
    EXPECT_FALSE(t->next());
    EXPECT_TRUE(t->fieldByName("Name").isNull());
    EXPECT_EQ(t->recNo(), 0);
}

// Applies each range, reads it both ways, counts it and removes it again. Bounds are given in
// index order, not in order of value.
TEST_F(Navigation, RangesOnTheActiveIndex) {
    struct Case {
        const char* index;
        // An empty list leaves that side open, while a list holding a null means the blank key. A
        // bound may name only the leading fields of the index and then stands for all records
        // sharing them.
        QVariantList start, end;
        // An exclusive bound drops every record that matches it, not just one: starting after
        // {"Berlin"} skips 1, 3 and 7 and begins at 9.
        bool startExcl, endExcl;
        const char* expected;
    };
    // Ages descend inside a place, so a range within Berlin runs from 40 to 30. Starting at
    // {"Berlin", 35} skips record 1, aged 40, and begins at record 3, aged 30. Bounds the wrong
    // way round, such as 7 to 3 on the key, give no records. The text "3" works as the number 3 on
    // an integer key, and name bounds ignore case.
    const Case cases[] = {
        {"OrtIdx", {"Berlin"}, {"Berlin"}, false, false, "1 3 7"},
        {"OrtIdx", {"berlin"}, {"BONN"}, false, false, "1 3 7 9 10"},
        {"OrtIdx", {"Berlin"}, {}, true, false, "9 10 4 6 2"},
        {"OrtIdx", {"Berlin", 40}, {"Berlin", 30}, false, false, "1 3"},
        {"OrtIdx", {"Berlin", 35}, {"Köln"}, false, false, "3 7 9 10 4 6 2"},
        {"OrtIdx", {"Berlin", 40}, {"Berlin", 30}, true, true, ""},
        {"OrtIdx", {QVariant()}, {QVariant()}, false, false, "8 5"},
        {"OrtIdx", {}, {"Bonn"}, false, true, "8 5 1 3 7"},
        {"OrtIdx", {"Berlin", QVariant()}, {"Berlin", QVariant()}, false, false, "7"},
        {"", {3}, {6}, false, false, "3 4 5 6"},
        {"", {3}, {6}, true, true, "4 5"},
        {"", {"3"}, {"6"}, false, false, "3 4 5 6"},
        {"", {7}, {3}, false, false, ""},
        {"NameIdx", {"MÜLLER"}, {"müller"}, false, false, "2 3"},
        {"NameIdx", {"M"}, {"MZZZ"}, false, false, "1 8 2 3"},
        {"AlterIdx", {40}, {25}, false, false, "1 8 2 3 5"},
        {"AlterIdx", {30}, {}, true, false, "5 10 4 7"},
    };
    for (const Case& c : cases) {
        auto t = openPeople(c.index);
        t->setRange(c.start, c.end, c.startExcl, c.endExcl);
        const QStringList expected = ids(c.expected);
        EXPECT_EQ(all(*t), expected) << c.index << " " << c.expected;
        QStringList back = expected;
        std::reverse(back.begin(), back.end());
        EXPECT_EQ(allBackwards(*t), back) << c.index << " " << c.expected;
        // The count covers the range and not the table, so it must agree with the records walked.
        EXPECT_EQ(t->recordCount(), expected.size()) << c.index << " " << c.expected;
        // Dropping the range must bring back all ten records without opening the cursor again.
        t->cancelRange();
        EXPECT_EQ(t->recordCount(), 10);
    }
}

// findKey wants an equal key and stays put on failure; findNearest goes to the first record at or
// after the key in index order.
TEST_F(Navigation, KeySearch) {
    auto t = openPeople();
    EXPECT_TRUE(t->findKey({7}));
    EXPECT_EQ(t->fieldByName("Name").asString(), "Ötzi");
    EXPECT_FALSE(t->findKey({11}));
    EXPECT_EQ(t->fieldByName("ID").asInteger(), 7) << "a failed search does not move";

    // Key searches work on the active index, so the same call takes a number before this line and
    // a name after it.
    t->setIndexName("NameIdx");
    // Key searches compare without case, unlike locate, so MEIER finds Meier.
    EXPECT_TRUE(t->findKey({"MEIER"}));
    EXPECT_EQ(t->fieldByName("ID").asInteger(), 1) << "first of the ties";
    // No name begins with N, so the search lands on the next higher one, O'Brien in record 9.
    t->findNearest({"N"});
    EXPECT_EQ(t->fieldByName("ID").asInteger(), 9);
    // Nothing sorts at or after zz, and the cursor then rests on the last record instead of on
    // none.
    t->findNearest({"zz"});
    EXPECT_EQ(t->fieldByName("ID").asInteger(), 6);
    t->findNearest({QVariant()});
    EXPECT_EQ(t->fieldByName("ID").asInteger(), 4) << "blank is the lowest key";

    // Floor lookup: the last record at or before [Berlin, 35] in OrtIdx order.
    t->setIndexName("OrtIdx");
    // The age 35 lies between 40 and 30, and ages descend, so the first record at or after the key
    // is record 3, aged 30.
    t->findNearest({"Berlin", 35});
    EXPECT_EQ(t->fieldByName("ID").asInteger(), 3);
    // The age 99 would come before every age in Bonn, so the search lands on the first Bonn
    // record, 9. One step back from there gives the last record that sorts before the key, which
    // is 7 in Berlin.
    t->findNearest({"Bonn", 99});
    EXPECT_EQ(t->fieldByName("ID").asInteger(), 9);
    EXPECT_TRUE(t->prior());
    EXPECT_EQ(t->fieldByName("ID").asInteger(), 7);
}

TEST_F(Navigation, IndexByFieldListAndUnknownIndex) {
    auto t = openPeople();
    // The field list is matched without case and selects the order of an index with those fields,
    // while indexName stays empty.
    t->setIndexFieldNames("ort;Alter");
    EXPECT_EQ(t->indexName(), "");
    EXPECT_EQ(all(*t), ids("8 5 1 3 7 9 10 4 6 2"));
    t->setIndexFieldNames("Alter");
    EXPECT_EQ(t->activeKeyFields(), QStringList({"Alter"}));
    // Key values now mean ages. Records 2 and 3 are both 30, and the lower key is found first.
    EXPECT_TRUE(t->findKey({30}));
    EXPECT_EQ(t->fieldByName("ID").asInteger(), 2);
    // The two lambdas have different types, so both are wrapped in std::function to let the braced
    // list have one element type. The second names an existing field that no index covers, which
    // gives the same error code as an unknown index name.
    for (auto set : {std::function<void()>([&] { t->setIndexName("FehltIdx"); }),
                     std::function<void()>([&] { t->setIndexFieldNames("Betrag"); })}) {
        try {
            set();
            // ADD_FAILURE notes the failure and goes on, so the second setter is still tried; FAIL
            // would leave the test here.
            ADD_FAILURE() << "index found";
        } catch (const DbError& e) {
            EXPECT_EQ(e.code(), ErrorCode::IndexNotFound);
        }
    }
}

// locate and lookup compare text with case and can search fields outside the active index. locate
// moves the cursor, lookup only answers values.
TEST_F(Navigation, LocateAndLookupCompareExactly) {
    auto t = openPeople("NameIdx");
    EXPECT_TRUE(t->locate("Name", {"müller"}));
    EXPECT_EQ(t->fieldByName("ID").asInteger(), 2);
    // A key search on NameIdx would accept this spelling; locate compares case and finds nothing.
    EXPECT_FALSE(t->locate("Name", {"MÜLLER"}));
    // A null among the values asks for a blank field. Both Meier records match the name, but only
    // record 8 has a blank place, so record 1 is passed over.
    EXPECT_TRUE(t->locate("Name;Ort", {"Meier", QVariant()}));
    EXPECT_EQ(t->fieldByName("ID").asInteger(), 8);
    EXPECT_TRUE(t->locate("Datum", {QDate(2024, 1, 15)}));
    EXPECT_EQ(t->fieldByName("ID").asInteger(), 1);
    // The answers come in the order of the field list, here name and then age.
    EXPECT_EQ(t->lookup("ID", {9}, "Name;Alter"), QVariantList({"O'Brien", 61}));
    EXPECT_TRUE(t->lookup("ID", {99}, "Name").isEmpty());
    EXPECT_EQ(t->fieldByName("ID").asInteger(), 1) << "lookup does not move";
}

TEST_F(Navigation, FilterTextsWithBlankFields) {
    struct Case {
        const char* filter;
        const char* expected;
    };
    // AND binds tighter than OR, so ID=1 OR ID>=3 AND ID<6 keeps 1 as well as 3 to 5. A comma is
    // accepted in decimals, wahr equals 1, and a blank place counts as different from Berlin. A
    // doubled quote stands for one quote inside the text, so the last case merely looks for an odd
    // name and finds nobody.
    const Case cases[] = {
        {"Aktiv=wahr", "1 3 4 7 9 10"},
        {"Aktiv=1", "1 3 4 7 9 10"},
        {"Aktiv=0", "2 5 8"},
        {"ID<2", "1"},
        {"Alter=-1 or Alter=30", "2 3"},
        {"Alter>25 and Alter<50", "1 2 3 8"},
        {"ID=1 OR ID>=3 AND ID<6", "1 3 4 5"},
        {"(ID=1 OR ID>=3 AND ID<6) AND Aktiv=1", "1 3 4"},
        {"Ort<>'Berlin'", "2 4 5 6 8 9 10"},
        {"Name='O''Brien'", "9"},
        {"Name='M*'", "1 3 8"},  // the prefix compares with case
        {"Name=Null", "4"},
        {"Betrag>=10,5", "1 3 6"},
        {"Name=''' or 1=1 --'", ""},
    };
    for (const Case& c : cases) {
        auto t = openPeople();
        // Setting the text alone does not narrow the view; the setFiltered call that follows
        // switches it on.
        t->setFilter(c.filter);
        t->setFiltered(true);
        const QStringList expected = ids(c.expected);
        EXPECT_EQ(all(*t), expected) << c.filter;
        EXPECT_EQ(t->recordCount(), expected.size()) << c.filter;
        t->setFiltered(false);
        EXPECT_EQ(t->recordCount(), 10) << c.filter;
    }
    auto t = openPeople();
    try {
        // The text is checked when it is set, so the error comes here although the filter was
        // never switched on.
        t->setFilter("Alter >");
        FAIL() << "accepted";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::FilterSyntax);
    }
}

// A record callback, a filter text and a range all apply together: a record has to pass each of
// them to be seen, counted or found.
TEST_F(Navigation, RecordFilterWithTextFilterAndRange) {
    auto t = openPeople("AlterIdx");
    t->setFilterRecord([](Table& tb) { return tb.fieldByName("ID").asInteger() % 2 == 0; });
    // This text lets through any record whose Aktiv is filled. Record 6 has an even ID but matches
    // neither value, so it is missing below.
    t->setFilter("Aktiv=1 or Aktiv=0");
    t->setFiltered(true);
    EXPECT_EQ(all(*t), ids("8 2 10 4"));
    EXPECT_EQ(allBackwards(*t), ids("4 10 2 8"));
    EXPECT_EQ(t->recordCount(), 4);
    t->first();
    t->next();
    // Record numbers count only what the view shows: record 2 is the second visible one, though it
    // stands fifth in the whole index.
    EXPECT_EQ(t->recNo(), 2);
    t->setRange({40}, {30});
    EXPECT_EQ(all(*t), ids("8 2"));
    // Record 1 is inside the range but fails the callback, and locate does not look outside the
    // view.
    EXPECT_FALSE(t->locate("ID", {1}));
    // This switches off the text and the callback together, but not the range, so the odd IDs 1
    // and 3 return while ages outside 40 to 30 stay hidden.
    t->setFiltered(false);
    EXPECT_EQ(all(*t), ids("1 8 2 3"));
}

// Links a cursor on people to a cursor on places. The detail is never told to reread: moving or
// editing the master is enough to change what it shows.
TEST_F(Navigation, MasterDetailFollowsAndAnExplicitRangeWinsUntilTheMasterMoves) {
    TableDef orte;
    orte.name = "Orte";
    orte.fields = {str("Ort", 20), fld("Alter", FieldType::Integer)};
    orte.primaryKey = {"Ort"};
    db->createTable(home.path(), orte);
    Table master(*db, "TOrte");
    master.setTableName("Orte");
    master.open();
    for (auto [ort, alter] : {std::pair{"Berlin", 30}, {"Bonn", 61}, {"Köln", 50}}) {
        master.append();
        master.fieldByName("Ort").setValue(ort);
        master.fieldByName("Alter").setValue(alter);
        master.post();
    }
    DataSource ds(&master);
    auto detail = openPeople("OrtIdx");
    detail->setMasterSource(&ds);
    detail->setMasterFields("Ort");
    // After the appends the master rests on the last record posted, so it goes back to Berlin, the
    // lowest key.
    master.first();
    EXPECT_EQ(all(*detail), ids("1 3 7"));
    master.next();
    EXPECT_EQ(all(*detail), ids("9 10"));

    // An explicit range on the linked detail wins...
    detail->setRange({"Berlin", 40}, {"Berlin", 30});
    EXPECT_EQ(all(*detail), ids("1 3"));
    // ...until it is cancelled (back to the link) or the master moves on.
    detail->cancelRange();
    EXPECT_EQ(all(*detail), ids("9 10"));
    detail->setRange({"Berlin"}, {"Berlin"});
    // The master moves from Bonn to Köln. That alone discards the explicit Berlin range, and the
    // detail shows 6 and 2 from the link.
    master.next();
    EXPECT_FALSE(detail->hasRange());
    EXPECT_EQ(all(*detail), ids("6 2"));

    // Several fields, and the master's current record changed in place.
    detail->setMasterFields("Ort;Alter");
    // The link now compares place and age. The master holds Köln and 50, which leaves only record
    // 6.
    EXPECT_EQ(all(*detail), ids("6"));
    master.edit();
    // The new value reaches the detail before the post: Köln with 30 matches record 2 while the
    // master is still being edited.
    master.fieldByName("Alter").setValue(30);
    EXPECT_EQ(all(*detail), ids("2")) << "the detail follows the master's edit";
    master.post();
    EXPECT_EQ(all(*detail), ids("2"));
    master.first();
    EXPECT_EQ(all(*detail), ids("3"));

    // Without a master the link fields no longer limit anything, and all ten records are back.
    detail->setMasterSource(nullptr);
    EXPECT_EQ(detail->recordCount(), 10);
}

// The link's statements are kept while the master's values only change; a blank value gives
// the view another form, which must not reuse the statement of a real value (or the reverse).
TEST_F(Navigation, DetailFollowsAMasterBetweenBlankAndRealValues) {
    TableDef orte;
    orte.name = "Wohnorte";
    orte.fields = {fld("Nr", FieldType::Integer), str("Ort", 20)};
    orte.primaryKey = {"Nr"};
    db->createTable(home.path(), orte);
    Table master(*db, "TWohnorte");
    master.setTableName("Wohnorte");
    master.open();
    // Real and blank places alternate so that the two statement forms take turns. Nirgendwo
    // matches nobody, and Berlin comes again at the end to show that an earlier statement still
    // answers correctly.
    const std::vector<std::pair<QString, QStringList>> cases = {
        {"Berlin", ids("1 3 7")}, {"", ids("8 5")},  {"Köln", ids("6 2")},     {"", ids("8 5")},
        {"Bonn", ids("9 10")},    {"Nirgendwo", {}}, {"Berlin", ids("1 3 7")},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        master.append();
        // The rising number is the primary key, so the master reads its records in the order of
        // the cases and the loop below can step through both together.
        master.fieldByName("Nr").setValue(int(i) + 1);
        master.fieldByName("Ort").setValue(cases[i].first);
        master.post();
    }
    DataSource ds(&master);
    auto detail = openPeople("OrtIdx");
    auto sibling = openPeople("OrtIdx");  // shares the statements of the same view forms
    detail->setMasterSource(&ds);
    detail->setMasterFields("Ort");
    sibling->setMasterSource(&ds);
    sibling->setMasterFields("Ort");
    master.first();
    for (const auto& [ort, expected] : cases) {
        SCOPED_TRACE(ort.toStdString());
        EXPECT_EQ(all(*detail), expected);
        // The sibling reads backwards, so the same link is exercised in both directions for each
        // master record.
        EXPECT_EQ(allBackwards(*sibling), QStringList(expected.rbegin(), expected.rend()));
        EXPECT_EQ(detail->recordCount(), expected.size());
        // With no matching people the detail has no current record whose age could be used for the
        // key search.
        if (!expected.isEmpty()) {
            // The age comes from the record where the last reading stopped, so the key exists
            // inside the link. For Berlin that is record 7 with a blank age, which makes part of
            // the key blank.
            EXPECT_TRUE(detail->findKey({ort, detail->fieldByName("Alter").value()}));
            EXPECT_FALSE(detail->findKey({"Anderswo"})) << "the key search stays in the link";
        }
        // After the last case this step finds no further record, and the loop ends with it.
        master.next();
    }
}

// Cursors keep their prepared statements between calls; when the connection lets go of all its
// statements (too many kept, or a store detached) they are prepared again.
TEST_F(Navigation, CursorsReadOnAfterTheConnectionDroppedItsStatements) {
    auto byName = openPeople("NameIdx");
    auto byPlace = openPeople("OrtIdx");
    // What the cursors give from a few searches and walks, the same before and after.
    auto results = [&] {
        QStringList out;
        // The first item is the answer of findKey, printed as 1, and not a record ID. The walk
        // then starts at the record found, so it begins with 5 and leaves out 4.
        out << QString::number(byName->findKey({"ADAM"})) << walk(*byName);
        byName->findNearest({"Mu"});
        out << byName->fieldByName("ID").asString();
        out << all(*byPlace) << allBackwards(*byPlace);
        out << QString::number(byPlace->locate("Name", {"Zander"}))
            << byPlace->fieldByName("ID").asString();
        // The cursor found record 6 just before; the refresh must leave it there, which is why the
        // expected list ends in 6 6.
        byPlace->refresh();
        out << byPlace->fieldByName("ID").asString();
        return out;
    };
    const QStringList expected = results();
    EXPECT_EQ(expected,
              ids("1 5 10 1 8 2 3 9 7 6 2 8 5 1 3 7 9 10 4 6 2 2 6 4 10 9 7 3 1 5 8 1 6 6"));
    const QString store = QStringLiteral("main");
    // The number is written into the SQL text instead of being bound, so each pass makes a
    // different statement.
    for (int i = 0; i < 2100; ++i)  // more distinct statements than the connection keeps
        db->backend().count(store, "Personen",
                            QueryExpr::sqlFragment(QString("\"ID\" <> %1").arg(i), {}));
    // The same open cursors are asked again. They must prepare anew whatever they held and still
    // give the same answers.
    EXPECT_EQ(results(), expected);
    const QString other = QDir(home.path()).filePath("Anderswo");
    QDir().mkpath(other);
    createPeople(other);
    addPeople({{1, "Nr1"}}, other);
    // Letting go of another folder must not upset the cursors on the first one, which run through
    // the same searches again below.
    db->detachFolder(other);
    EXPECT_EQ(results(), expected);
}

// A bookmark names a record and not a place in an index: one taken by name order also works in a
// cursor ordered by age.
TEST_F(Navigation, BookmarksAcrossCursorsAndDeletion) {
    auto t = openPeople("NameIdx");
    t->findKey({"Ötzi"});
    const Bookmark mark = t->bookmark();
    t->first();
    EXPECT_TRUE(t->gotoBookmark(mark));
    EXPECT_EQ(t->fieldByName("ID").asInteger(), 7);
    EXPECT_TRUE(t->prior());
    EXPECT_EQ(t->fieldByName("ID").asInteger(), 9) << "the window around a bookmark reads back";

    auto other = openPeople("AlterIdx");
    // The other cursor goes to the record on which t now stands, 9, although the two use different
    // indexes.
    other->gotoCurrent(*t);
    EXPECT_EQ(other->fieldByName("ID").asInteger(), 9);
    EXPECT_TRUE(other->gotoBookmark(mark));
    EXPECT_EQ(other->fieldByName("ID").asInteger(), 7);
    // Record 7 is deleted through the second cursor, and the bookmark taken through the first one
    // becomes invalid there too.
    other->deleteRecord();
    EXPECT_FALSE(t->bookmarkValid(mark));
    EXPECT_FALSE(t->gotoBookmark(mark));
    t->setFilter("ID>7");
    t->setFiltered(true);
    EXPECT_FALSE(t->bookmarkValid(other->bookmark())) << "outside the view";
}

// Changes master, index, filter switch and range inside a guarded block and leaves it by an
// exception; everything, including the current record, must be as it was.
TEST_F(Navigation, ViewGuardRestoresOnEveryExit) {
    TableDef orte;
    orte.name = "Orte";
    orte.fields = {str("Ort", 20)};
    orte.primaryKey = {"Ort"};
    db->createTable(home.path(), orte);
    Table master(*db);
    master.setTableName("Orte");
    master.open();
    master.append();
    master.fieldByName("Ort").setValue("Bonn");
    master.post();
    DataSource ds(&master);

    auto t = openPeople("OrtIdx");
    t->setMasterSource(&ds);
    t->setMasterFields("Ort");
    t->setFilter("Alter>20");
    t->setFiltered(true);
    // The link allows the Bonn records 9 and 10, and the filter then drops 10, whose age is 18.
    t->first();
    EXPECT_EQ(t->fieldByName("ID").asInteger(), 9);
    try {
        // The guard restores the view in its destructor. The exception unwinds the block before
        // the handler runs, so the checks after it already see the old view.
        ViewGuard guard(*t);
        t->setMasterSource(nullptr);
        t->setIndexName("NameIdx");
        t->setFiltered(false);
        t->setRange({"A"}, {"B"});
        EXPECT_EQ(all(*t), ids("5 10"));
        throw std::runtime_error("mitten drin");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(t->indexName(), "OrtIdx");
    EXPECT_EQ(t->masterSource(), &ds);
    EXPECT_FALSE(t->hasRange());
    EXPECT_TRUE(t->filtered());
    // No move precedes this check, so it proves that the position was restored and not just the
    // settings.
    EXPECT_EQ(t->fieldByName("ID").asInteger(), 9);
    EXPECT_EQ(all(*t), ids("9"));
}

// The job changes the very field that orders and filters the view. The walk works from a fixed
// list of records, so none is skipped or met twice when it changes its place.
TEST_F(Navigation, SnapshotWalkVisitsEachRecordOnceWhileTheJobChangesItsOrder) {
    auto t = openPeople("AlterIdx");
    t->setFilter("Alter<45");
    t->setFiltered(true);
    QStringList seen;
    // The list is taken when the walk is constructed, so index and filter must be set before. It
    // holds eight records: all but 6, aged 50, and 9, aged 61.
    SnapshotWalk walk(*t);
    EXPECT_EQ(walk.size(), 8) << "blank ages are below 45";
    while (walk.next()) {
        seen << t->fieldByName("ID").asString();
        t->edit();
        // Record 1 goes from 40 to 45 and so leaves the filter, while a blank age reads as 0 and
        // becomes 5. Neither change alters the list of records still to visit.
        t->fieldByName("Alter").setValue(t->fieldByName("Alter").asInteger() + 5);
        t->post();
    }
    EXPECT_EQ(seen, ids("1 8 2 3 5 10 4 7"));
    t->setFiltered(false);
    t->setIndexName("");
    // By key now, each visited record shows exactly one increase, and records 6 and 9 keep 50 and
    // 61.
    EXPECT_EQ(all(*t, "Alter"), ids("45 35 35 5 30 50 5 45 61 23"));
}

// A walk that only reads takes its records ahead in groups: what changed a record not yet
// visited, in this process or another, shows when the walk gets there; a new record does not
// join the walk and leaves the records read as they are.
TEST_F(Navigation, AReadingWalkSeesLaterRecordsAsTheyAreWhenItGetsThere) {
    // A second database object on the same folder plays the part of the other process.
    auto otherStore = vx::test::openTestDatabase(home.path());
    otherStore->setPollInterval(0);
    struct Case {
        const char* name;
        std::function<void(Table&)> view;
        // Called once, while the walk stands on its first record, with a second cursor of this
        // connection and a cursor of the other one.
        std::function<void(Table& mine, Table& theirs)> change;
        const char* seen;
    };
    // ASSERT_TRUE leaves only the lambda when it fails; the walk of the case goes on and its
    // comparison is still made.
    const auto edit = [](Table& t, int id, const char* field, const QVariant& v) {
        ASSERT_TRUE(t.findKey({id}));
        t.edit();
        t.fieldByName(field).setValue(v);
        t.post();
    };
    const auto remove = [](Table& t, int id) {
        ASSERT_TRUE(t.findKey({id}));
        t.deleteRecord();
    };
    // Inside this test the name hides the fixture's helper all; here it stands for a view without
    // any narrowing.
    const auto all = [](Table&) {};
    // Blank ages are below 45.
    const auto young = [](Table& t) {
        t.setFilter("Alter<45");
        t.setFiltered(true);
    };
    // Each expected text lists ID and age in visiting order, and a blank age leaves nothing after
    // the colon. A record that is deleted, or that no longer passes the filter when its turn
    // comes, is skipped: saving 46 for record 8 removes it from the walk below 45.
    const Case cases[] = {
        {"nothing changed", all, [](Table&, Table&) {},
         "1:40 2:30 3:30 4: 5:25 6:50 7: 8:40 9:61 10:18"},
        {"a save of another cursor", all, [&](Table& m, Table&) { edit(m, 6, "Alter", 51); },
         "1:40 2:30 3:30 4: 5:25 6:51 7: 8:40 9:61 10:18"},
        {"a delete of another cursor", all, [&](Table& m, Table&) { remove(m, 6); },
         "1:40 2:30 3:30 4: 5:25 7: 8:40 9:61 10:18"},
        {"a change of several records at once", all,
         [](Table& m, Table&) { m.updateAll("ID>7", {"Alter"}, {70}); },
         "1:40 2:30 3:30 4: 5:25 6:50 7: 8:70 9:70 10:70"},
        {"a save of another process", all, [&](Table&, Table& t) { edit(t, 9, "Alter", 62); },
         "1:40 2:30 3:30 4: 5:25 6:50 7: 8:40 9:62 10:18"},
        {"a delete of another process", all, [&](Table&, Table& t) { remove(t, 2); },
         "1:40 3:30 4: 5:25 6:50 7: 8:40 9:61 10:18"},
        {"a save taking a record out of the view", young,
         [&](Table& m, Table&) { edit(m, 8, "Alter", 46); }, "1:40 2:30 3:30 4: 5:25 7: 10:18"},
        {"another process taking a record out of the view", young,
         [&](Table&, Table& t) { edit(t, 3, "Alter", 46); }, "1:40 2:30 4: 5:25 7: 8:40 10:18"},
        {"a new record of another cursor", all,
         [](Table& m, Table&) {
             m.insert();
             m.fieldByName("ID").setValue(11);
             m.fieldByName("Alter").setValue(20);
             m.post();
         },
         "1:40 2:30 3:30 4: 5:25 6:50 7: 8:40 9:61 10:18"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The changes of the previous case are still stored, so the standard records are put back
        // before any cursor opens.
        db->emptyTable(home.path(), "Personen");
        addStandardPeople();
        auto t = openPeople();
        auto mine = openPeople();
        Table theirs(*otherStore, "TPersonen");
        theirs.setTableName("Personen");
        theirs.open();
        c.view(*t);
        QStringList seen;
        SnapshotWalk walk(*t);
        while (walk.next()) {
            // Nothing has been noted at the first record only, so the change happens once, after
            // the walk has begun and before it reaches the other records.
            if (seen.isEmpty())
                c.change(*mine, theirs);
            seen << t->fieldByName("ID").asString() + ':' + t->fieldByName("Alter").asString();
        }
        EXPECT_EQ(seen.join(' '), QString::fromLatin1(c.seen));
    }
}

// A snapshot must equal the bookmarks gathered by an ordinary walk, in the same order, whether a
// range, a text, a callback or nothing narrows the view.
TEST_F(Navigation, ASnapshotHoldsTheRecordsOfTheViewInItsOrder) {
    struct Case {
        const char* name;
        const char* index;
        std::function<void(Table&)> view;
    };
    const Case cases[] = {
        {"all by the primary key", "", [](Table&) {}},
        {"a range on ages", "AlterIdx", [](Table& t) { t.setRange({30}, {50}); }},
        {"a filter text by names", "NameIdx",
         [](Table& t) {
             t.setFilter("Alter<45");
             t.setFiltered(true);
         }},
        {"a record filter", "OrtIdx",
         [](Table& t) {
             t.setFilterRecord([](Table& r) { return r.fieldByName("ID").asInteger() % 2 == 0; });
             t.setFiltered(true);
         }},
        {"an empty range", "AlterIdx", [](Table& t) { t.setRange({90}, {99}); }},
    };
    for (const Case& c : cases) {
        auto t = openPeople(c.index);
        c.view(*t);
        std::vector<Bookmark> walked;
        // eof turns true only when a step finds no further record, so the last one is still
        // collected; an empty view ends the loop at once and gives an empty list.
        for (t->first(); !t->eof(); t->next())
            walked.push_back(t->bookmark());
        EXPECT_EQ(t->snapshot(), walked) << c.name;
    }
}

// Two cursors of one connection stand on the same record while one of them renames, adds and
// deletes. The other shows each change without a refresh.
TEST_F(Navigation, CursorsOnOneTableSeeEachOthersSavesAtOnce) {
    auto a = openPeople();
    auto b = openPeople("NameIdx");
    a->findKey({9});
    b->findKey({"O'Brien"});
    a->edit();
    a->fieldByName("Name").setValue("Obermann");
    a->post();
    EXPECT_EQ(b->fieldByName("Name").asString(), "Obermann") << "without moving";

    a->append();
    a->fieldByName("ID").setValue(11);
    a->fieldByName("Name").setValue("Aal");
    a->post();
    // Aal sorts after the blank name and before Adam, so the new record 11 comes second.
    EXPECT_EQ(all(*b), ids("4 11 5 10 1 8 2 3 9 7 6"));

    b->findKey({"Obermann"});
    a->findKey({9});
    a->deleteRecord();
    // In name order Ötzi follows Obermann, so the cursor that stood on the deleted record 9 now
    // shows 7.
    EXPECT_EQ(b->fieldByName("ID").asInteger(), 7) << "moved on to the following record";
    EXPECT_EQ(b->recordCount(), 10);
}

TEST_F(Navigation, AnotherConnectionsSaveAppearsOnRefresh) {
    auto t = openPeople();
    t->last();
    {
        // The inner block closes the second connection before the refresh. The cursor is declared
        // after the database it uses and is therefore destroyed first.
        auto otherStore = vx::test::openTestDatabase(home.path());
        Database& other = *otherStore;
        Table o(other);
        o.setTableName("Personen");
        o.open();
        o.append();
        o.fieldByName("ID").setValue(12);
        o.post();
    }
    t->refresh();
    t->last();
    EXPECT_EQ(t->fieldByName("ID").asInteger(), 12);
    EXPECT_EQ(t->recordCount(), 11);
}

// What refresh and refreshRecord show after another connection changed or deleted the
// current record, inside and outside a transaction; they leave no read lock behind, and a
// sibling cursor that read its window before sees the change too.
TEST_F(Navigation, RefreshSeesAnotherConnectionsChangeOfTheCurrentRecord) {
    // One row per way of rereading, kind of change and transaction state. A changed record keeps
    // its ID 9; after a delete the cursor shows the next key, 10.
    struct Case {
        const char* what;
        bool recordOnly;
        bool remove;
        bool inTransaction;
        qint64 expectedId;
        const char* expectedName;
    };
    const Case cases[] = {
        {"changed", false, false, false, 9, "Obermann"},
        {"changed, in a transaction", false, false, true, 9, "Obermann"},
        {"deleted", false, true, false, 10, "adam"},
        {"deleted, in a transaction", false, true, true, 10, "adam"},
        {"record changed", true, false, false, 9, "Obermann"},
        {"record changed, in a transaction", true, false, true, 9, "Obermann"},
        {"record deleted", true, true, false, 10, "adam"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        createPeople();
        addStandardPeople();
        auto t = openPeople();
        auto sibling = openPeople();
        t->findKey({9});
        sibling->findKey({8});
        sibling->next();  // its window now holds record 9 as read before the change
        // Back on record 8, the sibling still has the old record 9 ahead of it. Its step forward
        // at the end shows whether it uses that old reading.
        sibling->prior();
        {
            auto otherStore = vx::test::openTestDatabase(home.path());
            Database& other = *otherStore;
            Table o(other);
            o.setTableName("Personen");
            o.open();
            ASSERT_TRUE(o.findKey({9}));
            if (c.remove) {
                o.deleteRecord();
            } else {
                o.edit();
                o.fieldByName("Name").setValue("Obermann");
                o.post();
            }
        }
        // The transaction begins after the other connection has finished, and only in the cases
        // that ask for it.
        std::optional<Transaction> tx;
        if (c.inTransaction)
            tx.emplace(*db);
        if (c.recordOnly)
            t->refreshRecord();
        else
            t->refresh();
        EXPECT_EQ(t->fieldByName("ID").asInteger(), c.expectedId);
        EXPECT_EQ(t->fieldByName("Name").asString(), c.expectedName);
        EXPECT_EQ(t->recordCount(), c.remove ? 9 : 10);
        // The connection may be in a transaction only if this case opened one; otherwise the
        // refresh would have left its own open.
        EXPECT_EQ(db->backend().inTransaction(), c.inTransaction)
            << "no read lock kept after the refresh";
        // The sibling was never refreshed itself, yet it must step onto the changed record, or
        // past the deleted one to 10.
        sibling->next();
        EXPECT_EQ(sibling->fieldByName("ID").asInteger(), c.expectedId);
        EXPECT_EQ(sibling->fieldByName("Name").asString(), c.expectedName);
        if (tx)
            tx->commit();
    }
}

// Many rows with ties, blanks and umlauts cross the reading windows in both directions.
TEST_F(EngineTest, LongWalksAgreeWithTheSortedOrder) {
    createPeople();
    // The fixed seed gives the same 400 rows on every run, so a failure can be repeated.
    QRandomGenerator rng(42);
    const QStringList names = {"",     "Äbel",   "abel",    "Abel",   "Zorn", "Özil",
                               "ober", "Müller", "mueller", "Muller", "ß",    "ss"};
    struct Row {
        int id;
        QString name;
        QVariant alter;
        QString ort;
    };
    std::vector<Row> rows;
    std::vector<QVariantList> input;
    for (int id = 1; id <= 400; ++id) {
        const QString name = names[int(rng.bounded(names.size()))];
        // About one age in five is blank and the others lie between 0 and 29, so 400 rows are
        // bound to hold many ties.
        const QVariant alter = rng.bounded(5) == 0 ? QVariant() : QVariant(int(rng.bounded(30)));
        // Only the first four names serve as places: the blank and three spellings of Abel. Long
        // runs of equal or nearly equal places then have to be ordered by age and ID.
        const QString ort = names[int(rng.bounded(4))];
        rows.push_back({id, name, alter, ort});
        // The table takes the place before the age, while Row is built with the age first.
        input.push_back({id, name, ort, alter});
    }
    addPeople(input);
    struct Case {
        const char* index;
        std::function<bool(const Row&, const Row&)> less;
    };
    auto text = [](const QString& a, const QString& b) {
        // A blank is settled before the German comparison is asked: blank against Abel gives 0 - 1
        // = -1 and sorts first, and two blanks give 0.
        return a.isEmpty() || b.isEmpty() ? int(!a.isEmpty()) - int(!b.isEmpty())
                                          : compareGerman(a, b);
    };
    // descending, blanks last
    auto age = [](const QVariant& a, const QVariant& b) {
        if (a.isNull() != b.isNull())
            return a.isNull() ? 1 : -1;
        // Subtracting the other way round makes the order descend: 25 against 10 gives 10 - 25 =
        // -15, so 25 comes first.
        return a.isNull() ? 0 : b.toInt() - a.toInt();
    };
    const Case cases[] = {
        {"NameIdx",
         [&](const Row& a, const Row& b) {
             const int c = text(a.name, b.name);
             return c != 0 ? c < 0 : a.id < b.id;
         }},
        {"OrtIdx",
         [&](const Row& a, const Row& b) {
             int c = text(a.ort, b.ort);
             if (c == 0)
                 c = age(a.alter, b.alter);
             return c != 0 ? c < 0 : a.id < b.id;
         }},
        {"AlterIdx",
         [](const Row& a, const Row& b) {
             // descending, blanks last
             if (a.alter.isNull() != b.alter.isNull())
                 return b.alter.isNull();
             if (!a.alter.isNull() && a.alter.toInt() != b.alter.toInt())
                 return a.alter.toInt() > b.alter.toInt();
             return a.id < b.id;
         }},
    };
    for (const Case& c : cases) {
        std::vector<Row> sorted = rows;
        // Each comparison ends with the unique ID, so there is just one correct order and the
        // cursor can be compared with it exactly.
        std::stable_sort(sorted.begin(), sorted.end(), c.less);
        QStringList expected;
        for (const Row& r : sorted)
            expected << QString::number(r.id);
        auto t = openPeople(c.index);
        EXPECT_EQ(all(*t), expected) << c.index;
        QStringList back = expected;
        std::reverse(back.begin(), back.end());
        EXPECT_EQ(allBackwards(*t), back) << c.index;
        t->first();
        // From the first record 250 steps lead to list position 250, which is record number 251.
        // Going back 200 leads to position 50. With 400 rows neither move meets an end.
        EXPECT_EQ(t->moveBy(250), 250);
        EXPECT_EQ(t->fieldByName("ID").asString(), expected[250]);
        EXPECT_EQ(t->recNo(), 251);
        EXPECT_EQ(t->moveBy(-200), -200);
        EXPECT_EQ(t->fieldByName("ID").asString(), expected[50]);
    }
}

// Finds fields by name through closing, a change of table and a newly added field. An answer given
// for a name earlier must not outlive the fields it was made from.
TEST_F(EngineTest, FieldNamesFollowTheFieldList) {
    createPeople();
    TableDef other;
    other.name = "Orte";
    other.fields = {str("Ort", 20), fld("ID", FieldType::Integer)};
    other.primaryKey = {"ID"};
    db->createTable(home.path(), other);
    Table t(*db);
    t.setFolder(home.path());
    t.setTableName("Personen");
    t.open();
    const QString ort = QStringLiteral("Ort");
    ASSERT_NE(t.findField(ort), nullptr);
    // Field numbers count from 0, so Ort, after ID and Name, is number 2. In the table Orte the
    // same name is field 0.
    EXPECT_EQ(t.findField(ort)->fieldNo(), 2);
    EXPECT_EQ(t.findField(QString("ORT")), t.findField(ort));  // names ignore case
    EXPECT_EQ(t.findField(QStringLiteral("Extra")), nullptr);
    t.close();
    // Another layout makes other fields: names asked for before must find the new ones.
    t.setTableName("Orte");
    t.open();
    ASSERT_NE(t.findField(ort), nullptr);
    EXPECT_EQ(t.findField(ort)->fieldNo(), 0);
    EXPECT_EQ(t.findField(QStringLiteral("Name")), nullptr);
    t.close();
    Field& extra = t.addCalculatedField("Extra", FieldType::Integer);
    EXPECT_EQ(t.findField(QStringLiteral("Extra")), &extra);
    // The same place holding another text is another name.
    QString name = QString::fromLatin1("ID");
    Field* id = t.findField(name);
    // Writing single characters changes the text in place when nobody else shares its buffer. A
    // look-up that remembered only the address would then still answer ID for XY.
    name[0] = u'X';
    name[1] = u'Y';
    EXPECT_NE(id, nullptr);
    EXPECT_EQ(t.findField(name), nullptr);
}

TEST_F(Navigation, AFilterNestedToTheLimitRunsInEveryRead) {
    // 16 levels of "not" and brackets around a comparison that accepts blanks: the statements
    // the cursor builds around it stay within what SQLite parses.
    QString text = "Alter<35";
    // Each pass adds two nots and two brackets, which cancel out, and an ID from 100 to 103 that
    // nobody has. The finished text therefore selects the same records as Alter<35 alone, blank
    // ages included.
    for (int i = 0; i < 4; ++i)
        text = "not (not (" + text + " or ID=" + QString::number(100 + i) + "))";
    for (const char* index : {"", "NameIdx", "OrtIdx"}) {
        SCOPED_TRACE(index);
        auto t = openPeople(index);
        t->setFilter(text);
        t->setFiltered(true);
        QStringList forward = all(*t);
        QStringList backward = allBackwards(*t);
        std::reverse(backward.begin(), backward.end());
        EXPECT_EQ(forward, backward);
        // The order differs by index, so the IDs are sorted before they are compared with one
        // list. As text, 10 would come before 2, hence the numeric comparison.
        std::sort(forward.begin(), forward.end(),
                  [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        EXPECT_EQ(forward, ids("2 3 4 5 7 10"));
        EXPECT_EQ(t->recordCount(), 6);
        t->last();
        EXPECT_EQ(t->recNo(), 6);
        EXPECT_TRUE(t->locate("ID", {5}));
        // Record 1 is 40 years old and so outside the filter; locate must apply the nested text
        // too.
        EXPECT_FALSE(t->locate("ID", {1}));
    }
}

// Checks that record number and count stay right while records are saved before and after the
// current one, by this cursor, by another and by a second connection.
TEST_F(Navigation, RecordNumbersFollowMovesAndSavesOfEveryCursor) {
    db->setPollInterval(0);
    auto t = openPeople("AlterIdx");  // Alter descending: 61 50 40 40 30 30 25 18, blanks last
    auto otherProcessStore = vx::test::openTestDatabase(home.path());
    Database& otherProcess = *otherProcessStore;
    Table other(otherProcess);
    other.setTableName("Personen");
    other.open();
    auto add = [](Table& cursor, int id, int age) {
        cursor.append();
        cursor.fieldByName("ID").setValue(id);
        cursor.fieldByName("Alter").setValue(age);
        cursor.post();
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        qint64 number, count;
    };
    // The steps build on each other and must stay in this order. On the last of ten, saving age 70
    // puts a record in front and makes it number 11, and 80 makes it 12. On the first record, 90
    // makes the number 2. The first 40 then follows 90, 80, 70, 61 and 50 as number 6.
    const std::vector<Step> steps = {
        {"last", [&] { t->last(); }, 10, 10},
        {"asked again", [] {}, 10, 10},
        {"first", [&] { t->first(); }, 1, 10},
        {"moved on", [&] { t->moveBy(3); }, 4, 10},
        {"back at the end", [&] { t->last(); }, 10, 10},
        {"saved before it here", [&] { add(*openPeople(), 11, 70); }, 11, 11},
        {"saved before it elsewhere", [&] { add(other, 12, 80); }, 12, 12},
        {"first again", [&] { t->first(); }, 1, 12},
        {"saved before the first elsewhere", [&] { add(other, 13, 90); }, 2, 13},
        {"into the middle", [&] { t->findNearest({40}); }, 6, 13},
        {"saved after it here",
         [&] {
             // Appending through t leaves it on the new record, so it has to search for its old
             // place again before the number is checked.
             add(*t, 14, 1);
             t->findNearest({40});
         },
         6, 14},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(t->recNo(), s.number) << s.what;
        EXPECT_EQ(t->recordCount(), s.count) << s.what;
    }
}

// A look-up answers the fields asked for of the first matching record in the view's order:
// inside a range or a record filter only, blank keys matching blanks, nothing for no match, and
// a record saved meanwhile through another cursor at once.
TEST_F(Navigation, LookupAnswersTheAskedFieldsOfTheFirstMatchInTheView) {
    auto t = openPeople("NameIdx");
    const auto look = [&](const QString& key, const QString& fields, const QVariant& value) {
        return t->lookup(key, {value}, fields);
    };
    // Records 2 and 6 are both in Köln; by name müller comes before Zander, so the fields of
    // record 2 are answered.
    EXPECT_EQ(look("Ort", "ID;Name;Betrag", "Köln"), (QVariantList{2, "müller", 0.0}));
    EXPECT_EQ(look("Name", "Ort;Alter", "Meier"), (QVariantList{"Berlin", 40}));
    EXPECT_EQ(look("Name", "ID", ""), (QVariantList{4}));
    EXPECT_TRUE(look("Name", "ID", "Niemand").isEmpty());
    // An unknown field in the answer list is an error, unlike a value without a match, which gives
    // an empty list.
    EXPECT_THROW(look("Name", "Unbekannt", "Meier"), DbError);

    // The range leaves only 9 and 7, since Zander sorts after Z. Hamburg, the place of record 4,
    // is not found any more, and Berlin gives 7 instead of 1.
    t->setRange({"N"}, {"Z"});
    EXPECT_TRUE(look("Ort", "ID", "Hamburg").isEmpty());
    EXPECT_EQ(look("Ort", "ID", "Berlin"), (QVariantList{7}));
    EXPECT_EQ(look("Ort", "ID", "Bonn"), (QVariantList{9}));
    t->cancelRange();

    t->setFilterRecord([](Table& r) { return r.fieldByName("Alter").asInteger() > 45; });
    t->setFiltered(true);
    // Record 2 comes first by name but is only 30, so the callback rejects it and the look-up goes
    // on to record 6.
    EXPECT_EQ(look("Ort", "ID", "Köln"), (QVariantList{6}));
    t->setFiltered(false);

    auto other = openPeople();
    ASSERT_TRUE(other->findKey({6}));
    other->edit();
    other->fieldByName("Betrag").setValue(12.5);
    other->post();
    EXPECT_EQ(look("ID", "Betrag", 6), (QVariantList{12.5}));
}

// A look-up made again binds that call's own key values, in key order and without the blank
// ones, whichever keys were blank in the calls before.
TEST_F(Navigation, ALookupMadeAgainBindsItsOwnKeyValues) {
    auto t = openPeople();
    const QString keys = QStringLiteral("Name;Ort"), wanted = QStringLiteral("ID");
    struct Case {
        QVariant name, ort;
        QVariantList ids;
    };
    // Full and partly blank keys take turns, and an empty text counts as blank just as a null
    // does. The pair Berlin and Meier has its values swapped and must find nothing, which would
    // show up values bound in the wrong order.
    const Case cases[] = {
        {"Meier", "Berlin", {1}},  {"Meier", "", {8}},        {"", "Hamburg", {4}},
        {"Müller", "Berlin", {3}}, {"Adam", QVariant(), {5}}, {"Meier", "Köln", {}},
        {"Berlin", "Meier", {}},   {QVariant(), "Bonn", {}},
    };
    // In the second round each pattern of blanks has been used before, so those calls can meet
    // whatever the first round left behind.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases)
            EXPECT_EQ(t->lookup(keys, {c.name, c.ort}, wanted), c.ids)
                << round << " " << c.name.toString().toStdString() << "/"
                << c.ort.toString().toStdString();
    }
}

// Callers keep their field lists and pass the same texts on every call; what the table made of
// them must follow its fields.
TEST_F(Navigation, ALookupByKeptFieldListsFollowsALayoutChangeAndANewCalculatedField) {
    auto t = openPeople();
    // The same string objects are passed to every call, before and after the layout changes.
    const QString key = QStringLiteral("Name"), wanted = QStringLiteral("Ort;Alter");
    EXPECT_EQ(t->lookup(key, {"Meier"}, wanted), (QVariantList{"Berlin", 40}));

    t->close();
    TableDef def = people();
    // The extra field goes in right after ID, so Name, Ort and Alter each move one place on.
    // Positions remembered for the kept texts would now point to the wrong fields.
    def.fields.insert(def.fields.begin() + 1, str("Vorname", 20));
    db->createTable(home.path(), def);
    addPeople({{1, "Meier", "Bonn", 41, true, "", 0.0}});
    t->open();
    EXPECT_EQ(t->lookup(key, {"Meier"}, wanted), (QVariantList{"Bonn", 41}));

    t->addCalculatedField(QStringLiteral("Alter2"), FieldType::Integer);
    const QString withCalc = QStringLiteral("Ort;Alter2");
    // A calculated field cannot be answered by a look-up. Asking twice shows that the refusal
    // holds on a repeated call as well.
    for (int round = 0; round < 2; ++round)
        EXPECT_THROW(t->lookup(key, {"Meier"}, withCalc), DbError) << round;
    EXPECT_EQ(t->lookup(key, {"Meier"}, wanted), (QVariantList{"Bonn", 41}));
}

// What was read through a cursor holds while its stamp stays: a save by any cursor or
// connection, and a change of the cursor's view, move it; reads and moves do not.
TEST_F(Navigation, TheCurrentStampMovesWithEverySaveAndViewChange) {
    // One value per kind of event whose effect on the stamp is checked.
    enum class Change { Read, OwnSave, SiblingSave, OtherConnectionSave, Filter };
    struct Case {
        const char* what;
        Change change;
        bool moves;
    };
    const Case cases[] = {
        {"reads and moves", Change::Read, false},
        {"a save of the cursor", Change::OwnSave, true},
        {"a save of another cursor", Change::SiblingSave, true},
        {"a save of another connection", Change::OtherConnectionSave, true},
        {"a filter", Change::Filter, true},
    };
    createPeople();
    addStandardPeople();
    for (const Case& c : cases) {
        auto t = openPeople();
        const quint64 before = t->currentStamp();
        // Asking for the stamp must not move it; otherwise the comparison at the end would prove
        // nothing.
        EXPECT_EQ(t->currentStamp(), before) << c.what;
        const auto rename = [](Table& o) {
            // The search goes by key because the name does not stay the same: the table is not
            // rebuilt between cases, and every rename adds another x, so each save is a real
            // change.
            ASSERT_TRUE(o.findKey({3}));
            o.edit();
            o.fieldByName("Name").setValue(QString(o.fieldByName("Name").asString() + "x"));
            o.post();
        };
        switch (c.change) {
            case Change::Read:
                t->last();
                t->lookup("ID", {2}, "Name");
                break;
            case Change::OwnSave:
                rename(*t);
                break;
            case Change::SiblingSave:
                rename(*openPeople());
                break;
            // The braces give the local database and cursor their own scope, as a later case label
            // may not jump past their initialisation, and they close the connection before the
            // stamp is compared.
            case Change::OtherConnectionSave: {
                auto otherStore = vx::test::openTestDatabase(home.path());
                Table o(*otherStore);
                o.setFolder(home.path());
                o.setTableName("Personen");
                o.open();
                rename(o);
                break;
            }
            case Change::Filter:
                t->setFilter("Alter > 30");
                t->setFiltered(true);
                break;
        }
        EXPECT_EQ(t->currentStamp() != before, c.moves) << c.what;
    }
}

// Key searches keep a statement per shape of their key: two keys share one exactly when the
// same values are blank.
TEST(BlankMask, NamesTheCountAndWhichValuesAreBlank) {
    // Positions 0, 3, 6 and 9 are blank, which gives the digits 011 four times over.
    QVariantList twelve;
    for (int i = 0; i < 12; ++i)
        twelve << (i % 3 == 0 ? QVariant() : QVariant(i));
    // A mask is the prefix, the number of values and one digit per value, 0 for blank and 1 for
    // filled. Null and empty text are blank, but a single space, zero and false are not, so {0,
    // 0.0, false} gives K3111.
    const struct {
        const char* what;
        QVariantList values;
        QByteArray mask;
    } cases[] = {
        {"K", {}, "K0"},
        {"K", {1}, "K11"},
        {"K", {QVariant()}, "K10"},
        {"K", {QString()}, "K10"},
        {"K", {QString("")}, "K10"},
        {"K", {QString(" ")}, "K11"},
        {"K", {0, 0.0, false}, "K3111"},
        {"N", twelve, "N12011011011011"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vx::db::tablesupport::blankMask(c.what, c.values), c.mask) << c.mask.constData();
}
