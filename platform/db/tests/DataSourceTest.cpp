#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/db/tests/EngineFixture.h"

#include <memory>

using namespace vx::db;
using vx::db::test::EngineTest;

namespace {

// Places as the master of the people, linked by Ort.
class Links : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        createPeople();
        addStandardPeople();
        TableDef orte;
        orte.name = "Orte";
        orte.fields = {str("Ort", 20)};
        orte.primaryKey = {"Ort"};
        db->createTable(home.path(), orte);
        master = std::make_unique<Table>(*db, "TOrte");
        master->setTableName("Orte");
        master->open();
        for (const char* ort : {"Berlin", "Bonn", "Köln"}) {
            master->append();
            master->fieldByName("Ort").setValue(ort);
            master->post();
        }
        master->first();
        source = std::make_unique<DataSource>(master.get());
    }

    std::unique_ptr<Table> detail() {
        auto t = openPeople("OrtIdx");
        t->setMasterSource(source.get());
        t->setMasterFields("Ort");
        return t;
    }

    std::unique_ptr<Table> master;
    std::unique_ptr<DataSource> source;
};

}  // namespace

// A detail's handler that destroys another detail, or the master's source, while the master
// moves: the walk over the details must not touch what is gone.
TEST_F(Links, DetailsDestroyedWhileTheMasterMovesAreLeftAlone) {
    enum class Victim { LaterDetail, EarlierDetail, Source };
    for (Victim victim : {Victim::LaterDetail, Victim::EarlierDetail, Victim::Source}) {
        SCOPED_TRACE(int(victim));
        if (!source)
            source = std::make_unique<DataSource>(master.get());
        master->first();
        auto first = detail();
        auto middle = detail();
        auto last = detail();
        middle->afterScroll = [&](Table&) {
            if (victim == Victim::LaterDetail)
                last.reset();
            else if (victim == Victim::EarlierDetail)
                first.reset();
            else
                source.reset();
        };
        master->next();
        middle->afterScroll = nullptr;
        // Unlinked details show the whole table; linked ones the master's new place.
        EXPECT_EQ(all(*middle),
                  victim == Victim::Source ? ids("8 5 1 3 7 9 10 4 6 2") : ids("9 10"));
        if (victim == Victim::LaterDetail) {
            EXPECT_EQ(all(*first), ids("9 10"));
            EXPECT_EQ(last, nullptr);
        }
        if (victim == Victim::EarlierDetail) {
            EXPECT_EQ(all(*last), ids("9 10"));
        }
        if (victim == Victim::Source) {
            EXPECT_EQ(middle->masterSource(), nullptr);
            EXPECT_EQ(last->masterSource(), nullptr);
        }
    }
}

// Details of a moving master read their records under one read lock, and their handlers run
// after it ended, each seeing every detail at the new master already. A detail being edited is
// saved first, as ever, and then none of them read so.
TEST_F(Links, DetailsOfAMovingMasterReadUnderOneLockAndAreToldAfterIt) {
    struct Case {
        int details;
        bool editing;
        bool together;
    };
    const Case cases[] = {{1, false, false}, {2, false, true}, {3, false, true}, {3, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.details << " details, editing " << c.editing);
        master->first();
        std::vector<std::unique_ptr<Table>> details;
        for (int i = 0; i < c.details; ++i)
            details.push_back(detail());
        if (c.editing) {
            details.back()->edit();
            details.back()->fieldByName("Name").setValue("Verlegt");
        }
        int inside = 0, outside = 0, told = 0;
        db->backend().readObserver = [&](const QString&) {
            ++(db->backend().inTransaction() ? inside : outside);
        };
        for (auto& d : details) {
            d->afterScroll = [&](Table& t) {
                ++told;
                EXPECT_FALSE(db->backend().inTransaction());
                EXPECT_EQ(t.fieldByName("Ort").asString(), "Bonn");
                for (auto& other : details) {
                    if (c.together) {
                        EXPECT_EQ(other->fieldByName("Ort").asString(), "Bonn");
                    }
                }
            };
        }
        master->next();
        db->backend().readObserver = nullptr;
        EXPECT_EQ(told, c.details);
        // The server takes no read lock: only the SQLite store reads inside one.
        if (c.together && !vx::test::onPostgres()) {
            EXPECT_GE(inside, c.details);
            EXPECT_EQ(outside, 0);
        } else {
            EXPECT_EQ(inside, 0);
        }
        for (auto& d : details) {
            d->afterScroll = nullptr;
            EXPECT_EQ(d->state(), State::Browse);
            EXPECT_EQ(all(*d), ids("9 10"));
        }
        if (c.editing) {
            auto people = openPeople();
            EXPECT_TRUE(people->locate("Name", {"Verlegt"}));
        }
    }
}

// Bound controls write their pending text when a save begins: before beforePost, and before
// checkBrowseMode decides between saving and cancelling.
TEST_F(Links, ControlsWriteTheirPendingTextBeforeASave) {
    enum class Save { Post, CheckBrowseMode, Move };
    struct Case {
        Save save;
        bool refuse;
        bool disabled;
        const char* stored;  // the name in the table afterwards
        bool stillEditing;
    };
    const Case cases[] = {
        {Save::Post, false, false, "Getippt", false},
        {Save::CheckBrowseMode, false, false, "Getippt", false},
        {Save::Move, false, false, "Getippt", false},
        {Save::Post, true, false, "Meier", true},
        {Save::CheckBrowseMode, true, false, "Meier", true},
        // A job holding the controls back saves what the record holds.
        {Save::Post, false, true, "Meier", false},
    };
    auto t = openPeople();
    DataSource controls(t.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        ASSERT_TRUE(t->findKey({1}));
        t->edit();  // unmodified: only the typed text can make it a save
        int asked = 0;
        QString seenByBeforePost;
        const auto conn = QObject::connect(&controls, &DataSource::updateData, [&] {
            ++asked;
            if (c.refuse)
                controls.rejectUpdate();
            else
                t->fieldByName("Name").setValue("Getippt");
        });
        t->beforePost = [&](Table& r) { seenByBeforePost = r.fieldByName("Name").asString(); };
        std::optional<ControlsGuard> quiet;
        if (c.disabled)
            quiet.emplace(*t);
        bool aborted = false;
        try {
            if (c.save == Save::Post)
                t->post();
            else if (c.save == Save::CheckBrowseMode)
                t->checkBrowseMode();
            else
                t->next();
        } catch (const Aborted&) {
            aborted = true;
        }
        quiet.reset();
        QObject::disconnect(conn);
        t->beforePost = nullptr;
        EXPECT_EQ(asked, c.disabled ? 0 : 1);
        EXPECT_EQ(aborted, c.refuse);
        EXPECT_EQ(t->state() == State::Edit, c.stillEditing);
        if (!c.refuse && !c.disabled) {
            EXPECT_EQ(seenByBeforePost, "Getippt");
        }
        t->cancel();
        ASSERT_TRUE(t->findKey({1}));
        EXPECT_EQ(t->fieldByName("Name").asString(), c.stored);
        if (QString(c.stored) != "Meier") {
            t->edit();
            t->fieldByName("Name").setValue("Meier");
            t->post();
        }
    }
}

// A detail follows what the master's buffer holds, also when an assignment names another field:
// after the buffer was replaced (a new record, a fresh read on edit) and when the link is a
// calculated field that depends on the assigned one.
TEST_F(Links, ADetailFollowsTheMastersRecordWhateverFieldIsAssigned) {
    enum class Step { EditOther, EditLink, AppendOther, EditAfterOtherSave, CalculatedLink };
    struct Case {
        Step step;
        const char* shown;  // the detail's records, sorted
    };
    const Case cases[] = {
        {Step::EditOther, "1 3 7"},     {Step::EditLink, "2 6"},
        {Step::AppendOther, "5 8"},     {Step::EditAfterOtherSave, "1 10 9"},
        {Step::CalculatedLink, "10 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.step));
        auto people = openPeople();
        if (c.step == Step::CalculatedLink) {
            people->close();
            people->addCalculatedField("Stadt", FieldType::String, 20);
            people->onCalcFields = [](Table& t) {
                const bool umzug = t.fieldByName("Name").asString() == "Umzug";
                t.fieldByName("Stadt").setValue(umzug ? QString("Bonn")
                                                      : t.fieldByName("Ort").asString());
            };
            people->open();
        }
        DataSource master(people.get());
        auto t = openPeople("OrtIdx");
        t->setMasterSource(&master);
        t->setMasterFields(c.step == Step::CalculatedLink ? "Stadt" : "Ort");
        ASSERT_TRUE(people->findKey({1}));
        ASSERT_EQ(all(*t), ids("1 3 7"));
        switch (c.step) {
            case Step::EditOther:
                people->edit();
                people->fieldByName("Name").setValue("Anders");
                break;
            case Step::EditLink:
                people->edit();
                people->fieldByName("Ort").setValue("Köln");
                people->fieldByName("Name").setValue("Anders");
                break;
            case Step::AppendOther:
                people->append();
                people->fieldByName("Name").setValue("Neu");
                break;
            case Step::EditAfterOtherSave: {
                // Another cursor moves the record; the edit reads it afresh.
                auto other = openPeople();
                ASSERT_TRUE(other->findKey({1}));
                other->edit();
                other->fieldByName("Ort").setValue("Bonn");
                other->post();
                people->edit();
                people->fieldByName("Name").setValue("Anders");
                break;
            }
            case Step::CalculatedLink:
                people->edit();
                people->fieldByName("Name").setValue("Umzug");
                break;
        }
        QStringList shown = all(*t);
        shown.sort();
        EXPECT_EQ(shown, ids(c.shown));
        people->cancel();
        t.reset();
        if (c.step == Step::EditAfterOtherSave) {
            auto other = openPeople();
            ASSERT_TRUE(other->findKey({1}));
            other->edit();
            other->fieldByName("Ort").setValue("Berlin");
            other->post();
        }
    }
}

// A detail linked anew by other fields follows those from then on, and no longer the old ones.
// The first assignment after edit() tells every detail; the later ones only those that follow
// the field assigned.
TEST_F(Links, ADetailLinkedAnewFollowsItsNewFieldsOnly) {
    auto people = openPeople();
    DataSource master(people.get());
    auto t = openPeople("OrtIdx");
    t->setMasterSource(&master);
    t->setMasterFields("Ort");
    const auto shown = [&] {
        QStringList s = all(*t);
        s.sort();
        return s;
    };
    ASSERT_TRUE(people->findKey({1}));
    people->edit();
    people->fieldByName("Alter").setValue(41);
    people->fieldByName("Ort").setValue("Bonn");
    EXPECT_EQ(t->fieldByName("Ort").asString(), "Bonn");
    EXPECT_EQ(shown(), ids("10 9"));
    people->cancel();

    t->setIndexName("NameIdx");
    t->setMasterFields("Name");
    ASSERT_TRUE(people->findKey({1}));
    EXPECT_EQ(shown(), ids("1 8"));
    people->edit();
    people->fieldByName("Alter").setValue(41);
    people->fieldByName("Ort").setValue("Bonn");
    EXPECT_EQ(shown(), ids("1 8"));
    // The detail is on the master's new record at once, before anyone walks it.
    people->fieldByName("Name").setValue("Zander");
    EXPECT_EQ(t->fieldByName("ID").asInteger(), 6);
    EXPECT_EQ(shown(), ids("6"));
    people->cancel();
}
