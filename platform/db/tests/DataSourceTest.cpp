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
