/*
 * Checks the text that vertragsFilter builds from a set of group rights, and what VertragLoeschen
 * does to stored contracts. A contract here is a TBelege row with Typ 2, and its positions point
 * back to it through BelegGruppeID and BelegID. The fixture writes the same three contracts before
 * each test, the tests act on them through the data module, and rows() then counts what is left in
 * the stored tables.
 */
#include "addresses/contracts/Vertraege.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/OwnCursor.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/TableRecords.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>

namespace {

using vx::addresses::VertragLoeschen;
using vx::addresses::vertragsFilter;
using vx::ui::MessageKind;

// Group numbers index the array directly, so they must lie in 0 .. 10; eleven slots make room for
// group 10.
std::array<bool, 11> rechte(std::initializer_list<int> gruppen) {
    std::array<bool, 11> r{};
    for (int g : gruppen)
        r[size_t(g)] = true;
    return r;
}

// Rights hold positive group numbers while GruppeID holds them negated, so right 4 asks for -4. No
// right and all ten rights both give an empty text.
TEST(VertragsFilter, NamesTheNegatedReadableGroupsUnlessAllOrNone) {
    EXPECT_EQ(vertragsFilter(rechte({4})), QStringLiteral("GruppeID=-4"));
    EXPECT_EQ(vertragsFilter(rechte({1, 4})), QStringLiteral("GruppeID=-1 or GruppeID=-4"));
    EXPECT_EQ(vertragsFilter(rechte({})), QString());
    EXPECT_EQ(vertragsFilter(rechte({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})), QString());
}

// Contracts -1/3, -4/7 and -5/2 of address 1000; -4/7 has two positions and a distribution
// row, -5/2 one position.
class VertraegeTest : public vx::test::ClientFixture {
protected:
    VertraegeTest() : ClientFixture(vx::test::ClientStage::LoggedIn) {
        for (const auto& [g, id] : {std::pair{-1, 3}, {-4, 7}, {-5, 2}})
            vx::test::addPlain(*dm->TBelege, {{"GruppeID", g},
                                              {"ID", id},
                                              {"Typ", 2},
                                              {"AdresseID", 1000},
                                              {"Belegdatum", QDate(2026, 1, 1)}});
        for (const auto& [g, id, pos] : {std::tuple{-4, 7, 1}, {-4, 7, 2}, {-5, 2, 1}})
            vx::test::addPlain(*dm->TBelegPositionen,
                               {{"BelegGruppeID", g}, {"BelegID", id}, {"ID", pos}});
    }
    // Counts all rows of the named table, whichever contract they belong to, through a table
    // object of its own, so no range, filter or position of the data module's tables affects the
    // result.
    int rows(const char* name) {
        vx::db::Table t(*dm->database());
        t.setFolder(dm->TBelegPositionen->folder());
        t.setTableName(QString::fromLatin1(name));
        t.open();
        return int(t.recordCount());
    }
};

TEST_F(VertraegeTest, ANeverRunContractGoesWithItsPositionsAndOnlyThose) {
    // Three contracts become two, and of the three positions the two of -4/7 go, which leaves the
    // one of -5/2.
    EXPECT_TRUE(VertragLoeschen(*dm, -4, 7, 1000));
    EXPECT_EQ(rows("Belege"), 2);
    EXPECT_EQ(rows("BelegPositionen"), 1);
}

TEST_F(VertraegeTest, AContractThatHasRunIsRefused) {
    vx::db::Table& b = *dm->TBelege;
    b.refresh();
    ASSERT_TRUE(b.locate(QStringLiteral("GruppeID;ID"), {-4, 7}));
    b.edit();
    // The fixture leaves month and year unset; filling them is what makes this contract count as
    // run.
    b.fieldByName(QStringLiteral("VertragMonat")).setValue(3);
    b.fieldByName(QStringLiteral("VertragJahr")).setValue(2026);
    b.post();
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Verträge, die bereits einmal ausgeführt wurden, können nicht "
                                  "gelöscht werden und müssen gekündigt werden!"));
    EXPECT_FALSE(VertragLoeschen(*dm, -4, 7, 1000));
    // The refusal must come before any row is deleted, so both tables still hold their three rows.
    EXPECT_EQ(rows("Belege"), 3);
    EXPECT_EQ(rows("BelegPositionen"), 3);
}

TEST_F(VertraegeTest, TheFilterShowsOnlyTheContractsOfReadableGroups) {
    vx::db::Table& t = *dm->TAdresseBelege;
    t.setIndexName(QStringLiteral("AdresseBelegeIdx"));
    // The bounds match the AdresseID 1000 and Typ 2 of all three contracts, so what drops -5/2 is
    // the filter alone.
    t.setRange({1000, 2}, {1000, 2});
    t.setFilter(vertragsFilter(rechte({1, 4})));
    t.setFiltered(true);
    QList<int> gruppen;
    for (t.first(); !t.eof(); t.next())
        gruppen << t.fieldByName(QStringLiteral("GruppeID")).asInteger();
    // Sorted because the order in which the index delivers the rows is not under test.
    std::sort(gruppen.begin(), gruppen.end());
    EXPECT_EQ(gruppen, (QList<int>{-4, -1}));
    t.setFiltered(false);
}

}  // namespace
