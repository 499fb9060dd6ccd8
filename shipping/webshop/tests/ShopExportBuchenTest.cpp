// The booking of an article export killed at any write or inside a commit: each article is
// booked whole or not at all, and the next export's booking takes the rest, each article once.
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "testsupport/TableRecords.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

namespace vx::shipping::webshop::test {
namespace {

class ShopExportBuchenTest : public vx::test::ClientFixture {
protected:
    ShopExportBuchenTest() : ClientFixture(vx::test::ClientStage::LoggedIn, "WebShop=1") {}

    void reset() {
        vx::test::deleteAllRows(*dm, {dm->TArtikel});
        for (const char* ida : {"A1", "A2", "A3", "A4"})
            vx::test::addPlain(*dm->TArtikel, {{"IDa", ida},
                                               {"Bezeichnung", ida},
                                               {"Shop", 1},
                                               {"ShopStatus", 5},
                                               {"ShopStatusA", 0}});
    }
    // Number:ShopStatus:ShopExportID of every article.
    QStringList state() {
        return vx::test::tableRows(*dm, {{dm->TArtikel, {"IDa", "ShopStatus", "ShopExportID"}}});
    }
    bool book(vx::test::ProbeRuns& probe, int n, int id) {
        return probe.run(
            {program.path(), QString::number(n), QStringLiteral("book"), QString::number(id)});
    }
};

TEST_F(ShopExportBuchenTest, AKilledBookingIsCompletedByTheNextOneEachArticleOnce) {
    vx::test::ProbeRuns probe(QStringLiteral(VX_WEBSHOP_PROBE));
    reset();
    const QStringList all1{"Artikel A1 1 1", "Artikel A2 1 1", "Artikel A3 1 1", "Artikel A4 1 1"};
    const int kills = vx::test::eachWriteKilled(20, [&](int n, bool& through) {
        through = book(probe, n, 1);
        const QStringList killed = state();
        if (through) {
            EXPECT_EQ(killed, all1) << n << qPrintable(probe.output());
            reset();
            return;
        }
        // Each article booked under the killed run or still waiting, none half.
        for (const QString& row : killed)
            ASSERT_TRUE(row.endsWith(QLatin1String(" 1 1")) || row.endsWith(QLatin1String(" 5 ")))
                << "killed at " << n << ": " << qPrintable(row);
        // The next export writes what still waits, and its booking takes those under its own
        // record; what the killed run booked stays as it was.
        ASSERT_TRUE(book(probe, 0, 2)) << qPrintable(probe.output());
        const QStringList after = state();
        ASSERT_EQ(after.size(), killed.size());
        for (int i = 0; i < int(after.size()); ++i) {
            QString expected = killed[i];
            if (expected.endsWith(QLatin1String(" 5 ")))
                expected = expected.chopped(3) + QStringLiteral(" 1 2");
            EXPECT_EQ(after[i], expected) << "killed at " << n;
        }
        reset();
    });
    // Four articles and their commits.
    EXPECT_GE(kills, 4);
}

}  // namespace
}  // namespace vx::shipping::webshop::test
