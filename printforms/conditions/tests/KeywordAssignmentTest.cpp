/*
 * Links keywords to addresses through KeywordAssignment and checks the two tables and the counters
 * it keeps in RunState. The counters add up over all calls of the test.
 */
#include "printforms/conditions/KeywordAssignment.h"
#include "printforms/engine/RunState.h"
#include "testsupport/client/ClientFixture.h"

using namespace vx::printforms;

namespace {

class KeywordAssignmentTest : public vx::test::ClientFixture {
protected:
    int links(int address) {
        vx::db::Table& t = *dm->TAdresseStichworte;
        t.refresh();
        int n = 0;
        for (t.first(); !t.eof(); t.next())
            n += t.fieldByName("AdresseID").asInteger() == address ? 1 : 0;
        return n;
    }
    RunState run;
};

}  // namespace

TEST_F(KeywordAssignmentTest, KeywordsAreCreatedOnceAndLinkedOncePerAddress) {
    vx::db::Table& keywords = *dm->TStichworte;
    // The filter hides every keyword. The assignment must still find "Messe" on the second call,
    // or it would be created twice.
    keywords.setFilter(QStringLiteral("Stichwort = 'nie'"));
    keywords.setFiltered(true);
    {
        // The inner block ends the assignment's life before the filter is checked.
        KeywordAssignment k(keywords, *dm->TAdresseStichworte);
        k.StichwortZuweisen(run, 5, QStringLiteral("Messe"), {});
        k.StichwortZuweisen(run, 6, QStringLiteral("Messe"), {});
        k.StichwortZuweisen(run, 5, {}, QStringLiteral("Messe"));  // the fallback; linked already
        EXPECT_FALSE(run.Keywords.several);
        k.StichwortZuweisen(run, 5, QStringLiteral("Katalog"), {});
        k.StichwortZuweisen(run, 0, QStringLiteral("Katalog"), {});
        k.StichwortZuweisen(run, 7, {}, {});
    }
    // Of six calls, address 0 and the one without a keyword do not count, leaving 4. The repeated
    // link of address 5 to "Messe" counts in the total but not as assigned, hence 3.
    EXPECT_EQ(run.Keywords.total, 4);
    EXPECT_EQ(run.Keywords.created, 2);
    EXPECT_EQ(run.Keywords.assigned, 3);
    EXPECT_EQ(run.Keywords.single, "Katalog");
    EXPECT_TRUE(run.Keywords.several);
    EXPECT_EQ(links(5), 2);
    EXPECT_EQ(links(6), 1);
    EXPECT_TRUE(keywords.filtered());
    EXPECT_EQ(keywords.recordCount(), 0);
    keywords.setFiltered(false);
    EXPECT_EQ(keywords.recordCount(), 2);
}
