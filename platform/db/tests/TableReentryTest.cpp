#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/db/tests/EngineFixture.h"

using namespace vx::db;
using vx::db::test::EngineTest;

namespace {

class Reentry : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        createPeople();
        addStandardPeople();
    }
};

}  // namespace

// A handler that saves through another cursor of the same file and reads the moved cursor
// again must not send the cursor round in circles (it once recursed until the stack ran out).
TEST_F(Reentry, HandlersThatSaveWhileTheCursorMovesDoNotRecurse) {
    enum class Hook { Scroll, Control };
    for (Hook hook : {Hook::Scroll, Hook::Control}) {
        SCOPED_TRACE(hook == Hook::Scroll ? "afterScroll" : "bound control");
        auto t = openPeople("AlterIdx");
        auto other = openPeople();
        DataSource source(t.get());
        t->setRange({1000}, {2000});
        t->setFilterRecord([](Table& r) { return r.fieldByName("ID").asInteger() > 3; });
        t->setFiltered(true);
        ASSERT_TRUE(t->isEmpty());

        int calls = 0;
        auto saveAndRead = [&] {
            // Bounded so that a fault ends as a failure, not a crash.
            if (++calls > 40)
                return;
            other->first();
            other->edit();
            other->fieldByName("Betrag").setValue(double(calls));
            other->post();
            (void)t->fieldByName("Name").asString();
        };
        if (hook == Hook::Scroll)
            t->afterScroll = [&](Table&) { saveAndRead(); };
        else
            QObject::connect(&source, &DataSource::dataChanged, [&](Field*) { saveAndRead(); });
        {
            ViewGuard keep(*t);
            {
                ControlsGuard quiet(*t);
                t->setFiltered(false);
                t->setFilterRecord({});
                t->cancelRange();
            }
            calls = 0;
            t->first();
            EXPECT_LT(calls, 5);
            EXPECT_EQ("O'Brien", t->fieldByName("Name").asString());
            EXPECT_EQ(10, t->recordCount());
            calls = 100;  // quiet from here on
        }
        EXPECT_TRUE(t->isEmpty());
        t->afterScroll = nullptr;
    }
}

// A range set at once after open, or before it, holds for the count and the walk alike.
TEST_F(Reentry, RangeRightAfterOpenAgreesInCountAndWalk) {
    struct Case {
        const char* index;
        QVariantList start, end;
        bool beforeOpen;
        const char* ids;
        bool evenOnly = false;  // a record filter on top
    };
    const Case cases[] = {
        {"", {3}, {6}, false, "3 4 5 6"},
        {"NameIdx", {"müller"}, {"müller"}, false, "2 3"},
        {"OrtIdx", {"Berlin"}, {"Berlin"}, false, "1 3 7"},
        {"OrtIdx", {"Köln", 50}, {"Köln", 30}, false, "6 2"},
        {"OrtIdx", {"Bonn"}, {"Bonn"}, true, "9 10"},
        {"AlterIdx", {1000}, {2000}, false, ""},
        {"AlterIdx", {1000}, {2000}, true, ""},
        {"OrtIdx", {"Berlin"}, {"Köln"}, false, "10 4 6 2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.index).arg(c.ids).toStdString());
        Table t(*db, "TPersonen");
        t.setFolder(home.path());
        t.setTableName("Personen");
        t.setIndexName(c.index);
        if (c.evenOnly) {
            t.setFilterRecord([](Table& r) { return r.fieldByName("ID").asInteger() % 2 == 0; });
            t.setFiltered(true);
        }
        if (c.beforeOpen)
            t.setRange(c.start, c.end);
        t.open();
        if (!c.beforeOpen)
            t.setRange(c.start, c.end);
        const QStringList want = ids(c.ids);
        EXPECT_EQ(t.recordCount(), want.size());
        EXPECT_EQ(t.isEmpty(), want.isEmpty());
        t.first();
        EXPECT_EQ(t.eof(), want.isEmpty());
        EXPECT_EQ(walk(t), want);
        EXPECT_EQ(t.recordCount(), want.size()) << "after the walk";
    }
}
