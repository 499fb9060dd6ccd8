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
