// Changing the records of a view in one statement, with the locks a walk would take.
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/db/tests/EngineFixture.h"

#include <functional>

using namespace vx::db;
using vx::db::test::EngineTest;
using vx::db::test::FakeLockService;
using vx::db::test::SharedLocks;

namespace {

class UpdateAll : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        createPeople();
        addStandardPeople();
    }
    // Field `name` of every person in key order, read by a cursor of its own.
    QString column(const char* name) {
        auto t = openPeople();
        QStringList out;
        for (t->first(); !t->eof(); t->next())
            out << t->fieldByName(name).asString();
        return out.join(' ');
    }
};

}  // namespace

// The view's range and filter and the condition choose the records; a blank value differs
// from any value, as in filters.
TEST_F(UpdateAll, TheViewAndTheConditionChooseTheRecords) {
    const struct {
        const char* what;
        std::function<void(Table&)> view;
        const char* condition;
        qint64 changed;
        const char* orte;
    } cases[] = {
        {"all", [](Table&) {}, "", 10, "X X X X X X X X X X"},
        {"condition", [](Table&) {}, "Alter<>30", 8, "X Köln Berlin X X X X X X X"},
        {"range and condition", [](Table& t) { t.setRange({3}, {7}); }, "Ort<>'Berlin'", 3,
         "Berlin Köln Berlin X X X Berlin Meier Bonn Bonn"},
        {"filter text",
         [](Table& t) {
             t.setFilter("Aktiv=1");
             t.setFiltered(true);
         },
         "", 6, "X Köln X X Adam Köln X Meier X X"},
        {"nothing matches", [](Table&) {}, "Alter>100", 0,
         "Berlin Köln Berlin Hamburg Adam Köln Berlin Meier Bonn Bonn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Again from the standard rows; a blank Ort reads as its name, to tell the rows apart.
        db->emptyTable(home.path(), "Personen");
        addStandardPeople();
        auto fill = openPeople();
        for (fill->first(); !fill->eof(); fill->next()) {
            if (fill->fieldByName("Ort").isNull()) {
                fill->edit();
                fill->fieldByName("Ort").setValue(fill->fieldByName("Name").asString());
                fill->post();
            }
        }
        auto t = openPeople();
        auto other = openPeople();
        other->findKey({4});
        (void)other->fieldByName("Ort").asString();
        c.view(*t);
        const std::optional<qint64> n = t->updateAll(c.condition, {"Ort"}, {"X"});
        ASSERT_TRUE(n.has_value());
        EXPECT_EQ(*n, c.changed);
        EXPECT_EQ(column("Ort"), c.orte);
        other->refresh();
        EXPECT_EQ(other->fieldByName("Ort").asString(), QString(c.orte).section(' ', 3, 3))
            << "another cursor on the table sees the change";
    }
}

// The cursor stays on its record and shows it as changed; blanks and strings are stored as a
// save stores them.
TEST_F(UpdateAll, TheCursorShowsTheChangedRecordAndValuesAreStoredAsASaveStoresThem) {
    auto t = openPeople();
    ASSERT_TRUE(t->findKey({5}));
    ASSERT_EQ(t->updateAll("", {"Name", "Alter"}, {"Ein sehr langer Name darüber", QVariant()}),
              10);
    EXPECT_EQ(t->fieldByName("ID").asInteger(), 5);
    EXPECT_EQ(t->fieldByName("Name").asString(), "Ein sehr langer Name") << "cut to 20";
    EXPECT_TRUE(t->fieldByName("Alter").isNull());
    EXPECT_EQ(t->recordCount(), 10);
    // Required fields refuse a blank, and nothing is changed.
    t->fieldByName("Ort").setRequired(true);
    EXPECT_EQ(codeOf([&] { t->updateAll("", {"Ort"}, {QString()}); }), ErrorCode::RequiredMissing);
    EXPECT_EQ(codeOf([&] { t->updateAll("Unbekannt=1", {"Name"}, {"Y"}); }),
              ErrorCode::FilterSyntax);
    EXPECT_EQ(codeOf([&] { t->updateAll("", {"Unbekannt"}, {"Y"}); }), ErrorCode::FieldNotFound);
    EXPECT_EQ(column("Ort"), "Berlin Köln Berlin Hamburg  Köln Berlin  Bonn Bonn");
}

// Where a save record by record would run rules of the cursor, or the records cannot be
// chosen in one statement, nothing is changed and the caller is told to walk.
TEST_F(UpdateAll, RulesOfTheCursorAKeyOrACallbackFilterLeaveItToAWalk) {
    const struct {
        const char* what;
        std::function<void(Table&)> setUp;
        const char* field;
    } cases[] = {
        {"before post", [](Table& t) { t.beforePost = [](Table&) {}; }, "Ort"},
        {"after post", [](Table& t) { t.afterPost.add("regel", RulePhase::After, [](Table&) {}); },
         "Ort"},
        {"before edit", [](Table& t) { t.beforeEdit = [](Table&) {}; }, "Ort"},
        {"after edit", [](Table& t) { t.afterEdit = [](Table&) {}; }, "Ort"},
        {"post error",
         [](Table& t) { t.onPostError = [](Table&, const DbError&, ErrorAction&) {}; }, "Ort"},
        {"field change", [](Table& t) { t.fieldByName("Ort").onChange = [](Field&) {}; }, "Ort"},
        {"field check",
         [](Table& t) { t.fieldByName("Ort").onValidate = [](Field&, const QVariant&) {}; }, "Ort"},
        {"key field", [](Table&) {}, "ID"},
        {"callback filter",
         [](Table& t) {
             t.setFilterRecord([](Table&) { return true; });
             t.setFiltered(true);
         },
         "Ort"},
        {"editing",
         [](Table& t) {
             t.first();
             t.edit();
         },
         "Ort"},
    };
    const QString vorher = column("Ort");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = openPeople();
        c.setUp(*t);
        EXPECT_FALSE(t->updateAll("", {c.field}, {QString(c.field) == "ID" ? QVariant(99) : "X"})
                         .has_value());
        if (t->state() != State::Browse)
            t->cancel();
        EXPECT_EQ(column("Ort"), vorher);
    }
}

// The records are locked as edits lock them: a record another process holds refuses the
// change and nothing is changed; inside a transaction the locks last until it ends, and a
// rollback takes the change back.
TEST_F(UpdateAll, TheRecordsAreLockedAsEditsLockThem) {
    SharedLocks shared;
    FakeLockService mine(shared, 1), theirs(shared, 2);
    db->setLockService(&mine);
    auto otherStore = vx::test::openTestDatabase(home.path());
    otherStore->setLockService(&theirs);
    Table o(*otherStore, "TPersonen");
    o.setTableName("Personen");
    o.open();
    ASSERT_TRUE(o.findKey({7}));
    o.edit();
    auto t = openPeople();
    t->setRange({5}, {8});
    EXPECT_EQ(codeOf([&] { t->updateAll("", {"Ort"}, {"X"}); }), ErrorCode::RecordLocked);
    EXPECT_EQ(mine.heldRecords(), 0) << "none stays locked";
    EXPECT_EQ(column("Ort"), "Berlin Köln Berlin Hamburg  Köln Berlin  Bonn Bonn");
    o.cancel();

    // Outside a transaction the locks go with the statement.
    EXPECT_EQ(t->updateAll("", {"Ort"}, {"X"}), 4);
    EXPECT_EQ(mine.heldRecords(), 0);
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit);
        {
            Transaction tx(*db);
            EXPECT_EQ(t->updateAll("Ort<>'Y'", {"Ort"}, {"Y"}), 4);
            EXPECT_EQ(mine.heldRecords(), 4);
            ASSERT_TRUE(o.findKey({6}));
            EXPECT_EQ(codeOf([&] { o.edit(); }), ErrorCode::RecordLocked);
            if (commit)
                tx.commit();
        }
        EXPECT_EQ(mine.heldRecords(), 0);
        EXPECT_EQ(column("Ort"), commit ? "Berlin Köln Berlin Hamburg Y Y Y Y Bonn Bonn"
                                        : "Berlin Köln Berlin Hamburg X X X X Bonn Bonn");
    }
    db->setLockService(nullptr);
}
