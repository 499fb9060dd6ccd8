/*
 * Checks record filters given as a condition on another table (a matching record exists there),
 * which the engine tests inside its SQL statements. The fixture puts the people in one store and
 * their marks in a second one in a subfolder, so that conditions reach across stores. The main
 * yardstick is a callback doing the same search with a second cursor: observe records what a view
 * shows, and both ways must give the same lines. Other tests cover saved views, refused
 * conditions, attachment of the other store, marks that change during a walk, and the index used.
 */
#include "platform/db/DataSource.h"
#include "platform/db/SqliteBackend.h"
#include "platform/db/Table.h"
#include "platform/db/tests/EngineFixture.h"

#include <QDir>
#include <functional>

using namespace vx::db;
using vx::db::test::EngineTest;

namespace {

// Marks of people, in a store of their own: who (PersonID), which mark, and an age and a place
// for links on other fields. Blank values on both sides.
TableDef marks() {
    TableDef t;
    t.name = "Merkmale";
    t.fields = {{"ID", FieldType::AutoInc},
                {"PersonID", FieldType::Integer},
                {"Merkmal", FieldType::Integer},
                {"Alter", FieldType::Integer},
                {"Ort", FieldType::String, 20}};
    t.primaryKey = {"ID"};
    // PersonIdx holds both columns that the usual condition tests, person and mark, so the search
    // can be answered from the index alone.
    t.indexes = {{"PersonIdx", {"PersonID", "Merkmal"}, {}}, {"MerkmalIdx", {"Merkmal"}, {}}};
    return t;
}

class RecordCondition : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        createPeople();
        addStandardPeople();
        // The folder has to exist before the table is created in it.
        QDir(home.path()).mkpath("Merkmale");
        markFolder = QDir(home.path()).filePath("Merkmale");
        db->createTable(markFolder, marks());
        struct Row {
            QVariant person, mark, age, place;
        };
        const QVariant none;
        // The order counts: the rows get the IDs 1 to 14 as they are appended, and the last test
        // finds some of them by number. People 4 and 8 have no mark, and row 8 has a mark but no
        // person.
        const std::vector<Row> rows = {
            {1, 5, none, none},    {2, 5, none, none},      {3, 7, none, none},
            {5, 5, none, none},    {7, 5, none, none},      {9, 7, none, none},
            {10, 5, none, none},   {none, 5, none, none},   {6, 6, none, none},
            {none, 9, 30, none},   {none, 9, none, none},   {none, 8, none, "Berlin"},
            {none, 8, none, none}, {none, 8, none, "bonn"},
        };
        Table m(*db);
        m.setFolder(markFolder);
        m.setTableName("Merkmale");
        m.open();
        for (const Row& r : rows) {
            m.append();
            m.fieldByName("PersonID").setValue(r.person);
            m.fieldByName("Merkmal").setValue(r.mark);
            m.fieldByName("Alter").setValue(r.age);
            m.fieldByName("Ort").setValue(r.place);
            m.post();
        }
    }

    std::unique_ptr<Table> openMarks() {
        auto t = std::make_unique<Table>(*db, "TMerkmale");
        t->setFolder(markFolder);
        t->setTableName("Merkmale");
        t->open();
        return t;
    }

    // The callback a caller writes for the same condition: a search in a second cursor.
    static Table::RecordFilter callbackFor(const Table::RecordExists& c, Table& other, int* calls) {
        // Holds a copy of the condition but only a reference to the other cursor and a pointer to
        // the counter, so both must outlive the filter. For person 3 and the condition PersonID=ID
        // with Merkmal 7, it calls locate("PersonID;Merkmal", {3, 7}).
        return [c, &other, calls](Table& t) {
            ++*calls;
            QVariantList values;
            for (const QString& f : c.ownFields.split(';', Qt::SkipEmptyParts))
                values << t.fieldByName(f).value();
            // The linked values come first and the fixed ones after them, in the same order as the
            // field names joined below. An empty list of names adds nothing, so a condition
            // without a link searches by its fixed values alone.
            values += c.values;
            QStringList fields = c.fields.split(';', Qt::SkipEmptyParts);
            fields += c.valueFields.split(';', Qt::SkipEmptyParts);
            return other.locate(fields.join(';'), values);
        };
    }

    // What a caller can see of a view: both directions, counts, positions and searches.
    static QStringList observe(Table& t, Table& plain) {
        QStringList out;
        out << "vor " + all(t).join(',');
        out << "zurück " + allBackwards(t).join(',');
        out << "Anzahl " + QString::number(t.recordCount());
        t.first();
        // Takes the position of the second record. A view with fewer than two adds no line, which
        // also has to be the same for both filters.
        if (t.next())
            out << "Nr " + QString::number(t.recNo()) + " " + t.fieldByName("ID").asString();
        // Asks for all ten people, so records hidden by the filter are searched for as well and
        // must not be found.
        for (int id = 1; id <= 10; ++id)
            out << QString("locate %1 %2")
                       .arg(id)
                       .arg(t.locate("ID", {id}) ? t.fieldByName("ID").asString() : "-");
        // Key searches with the keys of every record of the table.
        for (plain.first(); !plain.eof(); plain.next()) {
            // The key is read from plain under the field names of t's active index, so it fits
            // whichever index the variant has set.
            QVariantList key;
            for (const QString& f : t.activeKeyFields())
                key << plain.fieldByName(f).value();
            // findKey has to run before findNearest, and its result is kept at once, because the
            // second search moves the cursor again.
            const QString found = t.findKey(key) ? t.fieldByName("ID").asString() : "-";
            t.findNearest(key);
            out << "key " + plain.fieldByName("ID").asString() + " " + found + " " +
                       (t.eof() && t.bof() ? "-" : t.fieldByName("ID").asString());
        }
        // Record ids are compared too, so two views that only look alike in their fields would
        // still differ.
        QStringList snap;
        for (const Bookmark& b : t.snapshot())
            snap << QString::number(b.rid);
        out << "snapshot " + snap.join(',');
        // Reads the view afresh after all the searches, to show that none of them has left it
        // changed.
        t.refresh();
        out << "refresh " + all(t).join(',');
        return out;
    }

    QString markFolder;
};

struct ConditionCase {
    const char* fields;
    const char* ownFields;
    const char* valueFields;
    QVariantList values;
    const char* expected;  // in primary order
};

// The age and both-fields cases fit together: marks 9 stand for age 30 and for a blank age, and
// every mark with a person has a blank age. People 2, 3 and 7 all have marks, but only 7 matches
// by both fields, so 7's age is blank and 2 and 3 are 30.
const std::vector<ConditionCase> kConditions = {
    {"PersonID", "ID", "Merkmal", {5}, "1 2 5 7 10"},
    {"PersonID", "ID", "Merkmal", {7}, "3 9"},
    {"PersonID", "ID", "Merkmal", {"7"}, "3 9"},  // value as typed
    {"PersonID", "ID", "", {}, "1 2 3 5 6 7 9 10"},
    {"Alter", "Alter", "Merkmal", {9}, "2 3 4 7"},     // blank age matches the blank mark
    {"Ort", "Ort", "Merkmal", {8}, "1 3 5 7 8"},       // exact: "bonn" is not "Bonn"
    {"PersonID;Alter", "ID;Alter", "", {}, "7"},       // both fields, one of them blank
    {"", "", "Merkmal", {6}, "1 2 3 4 5 6 7 8 9 10"},  // no link: any such mark at all
    {"", "", "Merkmal", {99}, ""},
    {"PersonID", "ID", "Merkmal", {QVariant()}, ""},  // a blank value matches blank marks only
};

// The view variants each condition is tried in.
enum class Variant { Primary, NameOrder, Range, FilterText, Master };

TEST_F(RecordCondition, TestedInTheStatementsLikeTheCallback) {
    // Declared outside the loops because the callbacks and the master links of the tables opened
    // inside refer to these objects.
    auto otherMarks = openMarks();
    auto masterTable = openPeople();
    DataSource master(masterTable.get());
    for (const ConditionCase& c : kConditions) {
        // The table is named with its extension here and without it in the other tests. Both forms
        // have to reach the same table.
        const Table::RecordExists cond{markFolder,  "Merkmale.DB", c.fields,
                                       c.ownFields, c.valueFields, c.values};
        const QString what = QString("%1=%2 %3").arg(c.ownFields, c.fields, c.valueFields);
        for (Variant v : {Variant::Primary, Variant::NameOrder, Variant::Range, Variant::FilterText,
                          Variant::Master}) {
            int callbackCalls = 0, pushedCalls = 0;
            auto byCallback = openPeople();
            auto pushed = openPeople();
            auto plain = openPeople();
            byCallback->setFilterRecord(callbackFor(cond, *otherMarks, &callbackCalls));
            // Given both a callback and a condition, the engine must go by the condition alone.
            // The counter shows whether the callback was run after all.
            pushed->setFilterRecord(callbackFor(cond, *otherMarks, &pushedCalls), cond);
            for (Table* t : {byCallback.get(), pushed.get(), plain.get()}) {
                switch (v) {
                    case Variant::Primary:
                        break;
                    case Variant::NameOrder:
                        t->setIndexName("NameIdx");
                        break;
                    case Variant::Range:
                        t->setIndexName("NameIdx");
                        t->setRange({"M"}, {"Z"});
                        break;
                    case Variant::FilterText:
                        // The filter text is an "or", so the condition must hold together with
                        // either branch and not just with the second.
                        t->setFilter("Betrag>1 or Betrag=Null");
                        break;
                    case Variant::Master:
                        t->setIndexName("OrtIdx");
                        t->setMasterSource(&master);
                        t->setMasterFields("Ort");
                        break;
                }
                // plain stays unfiltered, so that observe also tries keys of records which the
                // filter hides.
                if (t != plain.get())
                    t->setFiltered(true);
            }
            // The expected lists are in primary order and cover the whole table, so only this
            // variant can be held against them. The others are compared with the callback alone.
            if (v == Variant::Primary) {
                EXPECT_EQ(all(*pushed), ids(c.expected)) << what.toStdString();
            }
            const QStringList seen = observe(*pushed, *plain);
            EXPECT_EQ(seen, observe(*byCallback, *plain))
                << what.toStdString() << " variant " << int(v);
            EXPECT_EQ(pushedCalls, 0) << "the callback stands for the condition";
            // Shows that the yardstick really ran through the callback. Otherwise the comparison
            // would prove nothing.
            EXPECT_GT(callbackCalls, 0);
        }
    }
}

TEST_F(RecordCondition, KeptBySaveViewAndSeenAfterRefresh) {
    auto t = openPeople("NameIdx");
    const Table::RecordExists cond{markFolder, "Merkmale", "PersonID", "ID", "Merkmal", {7}};
    t->setFilterRecord({}, cond);
    t->setFiltered(true);
    EXPECT_EQ(all(*t), ids("3 9"));

    const Table::View saved = t->saveView();
    // Setting an empty callback without a condition removes the old condition too, so what comes
    // back below can only stem from the saved view.
    t->setFilterRecord({});
    EXPECT_EQ(t->recordCount(), 10) << "without callback and condition nothing is filtered";
    t->restoreView(saved);
    ASSERT_TRUE(t->filterCondition().has_value());
    EXPECT_EQ(all(*t), ids("3 9"));

    // The mark is added through another cursor, and t is asked again only after its refresh.
    auto m = openMarks();
    m->append();
    m->fieldByName("PersonID").setValue(1);
    m->fieldByName("Merkmal").setValue(7);
    m->post();
    t->refresh();
    EXPECT_EQ(all(*t), ids("1 3 9"));
    EXPECT_EQ(t->recordCount(), 3);

    // Setting the filter with a condition while not filtered changes nothing yet.
    t->setFiltered(false);
    // No row has mark 99, so the view must be empty as soon as filtering is on, yet still show all
    // ten people before that.
    t->setFilterRecord({}, Table::RecordExists{markFolder, "Merkmale", "", "", "Merkmal", {99}});
    EXPECT_EQ(t->recordCount(), 10);
    t->setFiltered(true);
    EXPECT_TRUE(t->isEmpty());
}

TEST_F(RecordCondition, AConditionThatDoesNotFitIsRefusedAndTheFilterStays) {
    auto t = openPeople();
    const Table::RecordExists good{markFolder, "Merkmale", "PersonID", "ID", "Merkmal", {7}};
    t->setFilterRecord({}, good);
    t->setFiltered(true);
    struct Bad {
        Table::RecordExists cond;
        ErrorCode code;
    };
    // In order: no such table; a table that exists, but in the other folder; an unknown field
    // there; an unknown field here; text that is no number, whereas "7" is accepted above; two
    // fields linked to one; a value field without a value; a condition that asks for nothing; and
    // a text field linked to a number.
    const std::vector<Bad> bad = {
        {{markFolder, "Fehlt", "PersonID", "ID", "", {}}, ErrorCode::TableNotFound},
        {{home.path(), "Merkmale", "PersonID", "ID", "", {}}, ErrorCode::TableNotFound},
        {{markFolder, "Merkmale", "Person", "ID", "", {}}, ErrorCode::FieldNotFound},
        {{markFolder, "Merkmale", "PersonID", "Nummer", "", {}}, ErrorCode::FieldNotFound},
        {{markFolder, "Merkmale", "", "", "Merkmal", {"sieben"}}, ErrorCode::InvalidValue},
        {{markFolder, "Merkmale", "PersonID;Merkmal", "ID", "", {}}, ErrorCode::InvalidValue},
        {{markFolder, "Merkmale", "", "", "Merkmal", {}}, ErrorCode::InvalidValue},
        {{markFolder, "Merkmale", "", "", "", {}}, ErrorCode::InvalidValue},
        {{markFolder, "Merkmale", "Ort", "ID", "", {}}, ErrorCode::InvalidValue},
    };
    for (const Bad& b : bad) {
        try {
            t->setFilterRecord({}, b.cond);
            ADD_FAILURE() << "accepted " << b.cond.table.toStdString() << " "
                          << b.cond.fields.toStdString();
        } catch (const DbError& e) {
            EXPECT_EQ(e.code(), b.code) << b.cond.fields.toStdString();
        }
        // The refusal must leave everything as it was, both the stored condition and the records
        // shown. Checking after each case also keeps one failure from hiding behind the next.
        EXPECT_EQ(t->filterCondition()->fields, "PersonID");
        EXPECT_EQ(all(*t), ids("3 9"));
    }
    // Switching filtering on with a condition whose table has gone fails the same way.
    t->setFiltered(false);
    // With filtering off the condition is merely kept, so the missing table shows only when
    // filtering is switched on. That attempt must leave filtering off and the view readable.
    db->dropTable(markFolder, "Merkmale");
    EXPECT_THROW(t->setFiltered(true), DbError);
    EXPECT_FALSE(t->filtered());
    EXPECT_EQ(t->recordCount(), 10);
}

TEST_F(RecordCondition, TheOtherStoreStaysAttachedWhileTheViewTestsIt) {
    {
        auto t = openPeople();
        t->setFilterRecord(
            {}, Table::RecordExists{markFolder, "Merkmale", "PersonID", "ID", "Merkmal", {5}});
        t->setFiltered(true);
        // While the filter is on, the statements of the view read from the other store, so
        // detaching it has to fail with TableInUse.
        EXPECT_EQ(codeOf([&] { db->detachFolder(markFolder); }), ErrorCode::TableInUse);
        t->setFiltered(false);
        db->detachFolder(markFolder);  // no longer tested
        t->setFiltered(true);          // attached again
        EXPECT_EQ(all(*t), ids("1 2 5 7 10"));
    }
    // Would throw and so fail the test if the closed table still held the store.
    db->detachFolder(markFolder);  // closing the table lets it go
}

// Views longer than a window: a walk on reads by the statements' offsets where the condition is
// tested in them, and must neither skip nor repeat records when marks change before the current
// one meanwhile; the next walk from the first record shows the marks as they are then.
TEST_F(RecordCondition, WalksPastTheFirstWindowsWhileMarksChangeBeforeTheCursor) {
    std::vector<QVariantList> more;
    // People 11 to 130 are 120 records. The multiples of 3, 40 of them, get no mark below, which
    // leaves 80 in the view. Mark 4 is used nowhere else, so the first ten people stay out.
    for (int id = 11; id <= 130; ++id)
        more.push_back({id, QString("P%1").arg(id)});
    addPeople(more);
    auto m = openMarks();
    QStringList before;
    for (int id = 11; id <= 130; ++id) {
        if (id % 3 == 0)
            continue;
        m->append();
        m->fieldByName("PersonID").setValue(id);
        m->fieldByName("Merkmal").setValue(4);
        m->post();
        before << QString::number(id);
    }
    const Table::RecordExists cond{markFolder, "Merkmale", "PersonID", "ID", "Merkmal", {4}};
    struct Case {
        const char* what;
        bool callback, condition;
        int stopAt;    // records walked before the marks change
        // With one mark gone and one come, the number of matches stays at 80, so a changed count
        // can't give the change away.
        bool netZero;  // one mark goes as another comes
    };
    const std::vector<Case> cases = {
        {"callback and condition, one more", true, true, 30, false},
        {"callback and condition, as many", true, true, 30, true},
        {"condition only, one more", false, true, 30, false},
        {"condition only, as many", false, true, 50, true},
        {"callback only, one more", true, false, 30, false},
        {"callback and condition, later", true, true, 70, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int calls = 0;
        // The counter and the other cursor are declared before t, so they are still there when t
        // and its filter are destroyed.
        auto other = openMarks();
        auto t = openPeople();
        t->setFilterRecord(c.callback ? callbackFor(cond, *other, &calls) : Table::RecordFilter{},
                           c.condition ? std::optional(cond) : std::nullopt);
        t->setFiltered(true);
        QStringList seen;
        t->first();
        // The cursor ends up on the first record not yet noted, and the second loop below goes on
        // from there. Each stopAt is below 80, so the walk is always cut in the middle.
        for (int i = 0; i < c.stopAt && !t->eof(); ++i, t->next())
            seen << t->fieldByName("ID").asString();
        // Person 12 gains the mark, and (net zero) person 11 loses it.
        QStringList after = before;
        m->append();
        m->fieldByName("PersonID").setValue(12);
        m->fieldByName("Merkmal").setValue(4);
        m->post();
        // The list starts 11, 13, 14, so person 12 belongs at index 1. Both changes lie before the
        // cursor: reading on by a plain offset would show a record twice after one more mark.
        after.insert(1, "12");
        if (c.netZero) {
            ASSERT_TRUE(m->locate("PersonID;Merkmal", {11, 4}));
            m->deleteRecord();
            after.removeOne("11");
        }
        for (; !t->eof(); t->next())
            seen << t->fieldByName("ID").asString();
        // The walk under way shows the old list, since the changes lie behind it. Only the next
        // walk from the start shows the new one.
        EXPECT_EQ(seen, before);
        EXPECT_EQ(all(*t), after);
        EXPECT_EQ(all(*t), after) << "walked again as far as the last walk";
        EXPECT_EQ(t->recNo(), after.size());
        // Put back for the next case.
        ASSERT_TRUE(m->locate("PersonID;Merkmal", {12, 4}));
        m->deleteRecord();
        if (c.netZero) {
            m->append();
            m->fieldByName("PersonID").setValue(11);
            m->fieldByName("Merkmal").setValue(4);
            m->post();
        }
        if (c.condition && c.callback) {
            EXPECT_EQ(calls, 0);
        }
    }
    // Read afresh and walked again from the first record as far as before, the records come in
    // one statement.
    for (const bool callback : {true, false}) {
        SCOPED_TRACE(callback ? "with callback" : "condition only");
        int calls = 0;
        auto other = openMarks();
        auto t = openPeople();
        t->setFilterRecord(callback ? callbackFor(cond, *other, &calls) : Table::RecordFilter{},
                           cond);
        t->setFiltered(true);
        // The first round walks 40 records, and the second must then fetch as many at once. So
        // reads is only checked in the second round.
        for (int round = 0; round < 2; ++round) {
            t->refresh();
            int reads = 0;
            db->backend().readObserver = [&reads](const QString& sql) {
                reads += sql.contains("EXISTS") ? 1 : 0;
            };
            QStringList seen;
            t->first();
            for (int i = 0; i < 40; ++i, t->next())
                seen << t->fieldByName("ID").asString();
            // The observer refers to reads, which ends with this round, so it has to be removed
            // before that.
            db->backend().readObserver = nullptr;
            EXPECT_EQ(seen, before.mid(0, 40));
            if (round == 1) {
                EXPECT_EQ(reads, 1);
            }
        }
    }
}

TEST_F(RecordCondition, SearchesTheOtherTableByItsIndex) {
    VX_SQLITE_ONLY();
    QStringList statements;
    db->backend().readObserver = [&](const QString& sql) { statements << sql; };
    auto t = openPeople("NameIdx");
    t->setFilterRecord(
        {}, Table::RecordExists{markFolder, "Merkmale", "PersonID", "ID", "Merkmal", {5}});
    t->setFiltered(true);
    all(*t);
    allBackwards(*t);
    t->findKey({"Meier"});
    t->locate("ID", {7});
    // From here on the list stays as it is, and no later read can write to this local list after
    // the test has returned.
    db->backend().readObserver = nullptr;
    int checked = 0;
    for (const QString& sql : statements) {
        if (!sql.contains("EXISTS"))
            continue;
        ++checked;
        const QStringList plan = db->backend().queryPlan(sql);
        const QString text = plan.join(" | ");
        // Both columns have to be bound in the search. With PersonID=? alone, all marks of a
        // person would be read, and without COVERING the table itself as well.
        EXPECT_TRUE(
            text.contains("SEARCH _vx_other USING COVERING INDEX Merkmale$PersonIdx "
                          "(PersonID=? AND Merkmal=?)"))
            << sql.toStdString() << "\n"
            << text.toStdString();
        EXPECT_FALSE(text.contains("SCAN _vx_other")) << text.toStdString();
    }
    EXPECT_GE(checked, 3);
}

}  // namespace

namespace {

// A fresh cursor finds a record by its auto-numbered key, and a number that no record has is not
// found, whichever index the cursor used before.
TEST_F(RecordCondition, AFreshCursorFindsByTheAutoNumberedKeyOnly) {
    // The second round first goes to the end of another index and then back to the primary key, so
    // a position left over from there would show up in the searches.
    for (const QString& index : {QString(), QStringLiteral("PersonIdx")}) {
        Table m(*db);
        m.setFolder(markFolder);
        m.setTableName("Merkmale");
        m.open();
        if (!index.isEmpty()) {
            m.setIndexName(index);
            m.last();
            m.setIndexName(QString());
        }
        EXPECT_TRUE(m.findKey({3})) << qPrintable(index);
        EXPECT_EQ(m.fieldByName("ID").asInteger(), 3);
        EXPECT_EQ(m.fieldByName("Merkmal").asInteger(), 7);
        // A search that finds nothing must leave the cursor on the record it was on.
        const int before = m.fieldByName("ID").asInteger();
        EXPECT_FALSE(m.findKey({99})) << qPrintable(index);
        EXPECT_EQ(m.fieldByName("ID").asInteger(), before);
        EXPECT_FALSE(m.findKey({0}));
        Table second(*db);
        second.setFolder(markFolder);
        second.setTableName("Merkmale");
        second.open();
        // 14 is the last number given out, so 15 tests the first key past the end, as 0 above
        // tests the one before the start.
        EXPECT_TRUE(second.findKey({14}));
        EXPECT_EQ(second.fieldByName("Ort").asString(), QStringLiteral("bonn"));
        EXPECT_FALSE(second.findKey({15}));
        // A range and a nearest search on the same key.
        second.setRange({3}, {5});
        QList<int> ids;
        for (second.first(); !second.eof(); second.next())
            ids << second.fieldByName("ID").asInteger();
        EXPECT_EQ(ids, (QList<int>{3, 4, 5}));
        // Without this, the search for 7 would still be confined to the records 3 to 5.
        second.cancelRange();
        second.findNearest({7});
        EXPECT_EQ(second.fieldByName("ID").asInteger(), 7);
        // No key at all: the first record.
        second.findNearest({});
        EXPECT_EQ(second.fieldByName("ID").asInteger(), 1);
    }
}

}  // namespace
