/*
 * Checks the numbering of positions when rows are inserted, deleted, moved or renumbered. A
 * position is known by ID and a sub-position by ID plus ID2, and sub-positions have to travel with
 * their position. The tests build a document, place the edited cursor where needed, call
 * PositionNummern and compare rows(), which lists number and article. The articles are named after
 * the original numbers, so "2=A3" reads as position 3 having become 2. Each operation must also
 * bring back the switches it turned off, even when it fails.
 */
#include "documents/tests/BelegFixture.h"

#include "platform/db/DbError.h"

#include <stdexcept>

namespace {

using vx::db::Table;

class PositionNummernTest : public vx::test::BelegFixture {
protected:
    vx::documents::PositionNummern& nummern() { return module.nummern(); }
    Table& positionen() { return *dm->TBelegPositionen; }
    // Puts the edited cursor on a position, filter off so that sub-positions can be reached.
    void auf(int id, int id2 = 0) {
        positionen().setFiltered(false);
        nummern().PositionAnsteuern(id, id2);
    }
    // Positions 1..5 with 3/1 and 3/2, the head counting them.
    void fuenfMitUnterpositionen() {
        // LetzteID counts top-level positions alone, while Positionen includes the two
        // sub-positions.
        beleg({{"LetzteID", 5}, {"Positionen", 7}});
        for (int i = 1; i <= 5; ++i)
            position(i);
        position(3, {}, 1);
        position(3, {}, 2);
    }
};

TEST_F(PositionNummernTest, InsertingMovesTheLaterPositionsUp) {
    fuenfMitUnterpositionen();
    auf(3);
    nummern().BelegPositionEinfuegen();
    // The new row is already saved and has been opened for editing. The cancel below therefore
    // drops just the edit, and the empty position 3 stays in the list.
    EXPECT_EQ(positionen().state(), vx::db::State::Edit);
    EXPECT_EQ(positionen().fieldByName("ID").asInteger(), 3);
    positionen().cancel();
    EXPECT_EQ(rows(),
              QStringList({"1=A1", "2=A2", "3=", "4=A3", "4/1=A3/1", "4/2=A3/2", "5=A4", "6=A5"}));
    // One above the highest until the next totals set it from the last position.
    EXPECT_EQ(f("LetzteID").asInteger(), 7);
    EXPECT_EQ(f("Positionen").asInteger(), 8);
    EXPECT_TRUE(module.schalter().SummenAutomatik);
    EXPECT_TRUE(module.schalter().PositionsPruefung);
    // The inserted row has no article, yet the field is required again afterwards, so the
    // requirement is lifted only while that row is saved.
    EXPECT_TRUE(positionen().fieldByName("ArtikelIDa").required());
}

TEST_F(PositionNummernTest, InsertingASubPositionMovesOnlyTheLaterSubPositions) {
    fuenfMitUnterpositionen();
    auf(3, 2);
    nummern().BelegPositionEinfuegen();
    positionen().cancel();
    // Row 3/2 moves to 3/3 and leaves its number to the new one; 3/1 and the top-level positions
    // keep theirs.
    EXPECT_EQ(rows(), QStringList({"1=A1", "2=A2", "3=A3", "3/1=A3/1", "3/2=", "3/3=A3/2", "4=A4",
                                   "5=A5"}));
    // Unlike a top-level insertion, this one leaves the head's count at its old value.
    EXPECT_EQ(f("Positionen").asInteger(), 7);
}

TEST_F(PositionNummernTest, RenumberingClosesTheGaps) {
    beleg();
    position(2);
    position(5);
    position(5, {}, 1);
    position(5, {}, 3);
    position(9);
    nummern().PositionenNeuNummerieren();
    // Both levels are closed up separately: 5 becomes 2, and its sub-positions 1 and 3 become 2/1
    // and 2/2.
    EXPECT_EQ(rows(), QStringList({"1=A2", "2=A5", "2/1=A5/1", "2/2=A5/3", "3=A9"}));
    EXPECT_EQ(f("LetzteID").asInteger(), 3);
    EXPECT_EQ(f("Positionen").asInteger(), 5);
}

TEST_F(PositionNummernTest, EmptyPositionsAreDeletedAndTheRestRenumbered) {
    beleg();
    position(1);
    // A null article is what makes this position count as empty.
    position(2, {{"ArtikelIDa", QVariant()}});
    position(3);
    nummern().DeleteLeereSummenPositionen();
    EXPECT_EQ(rows(), QStringList({"1=A1", "2=A3"}));
}

TEST_F(PositionNummernTest, MovingPositions) {
    // An id2 of 0 addresses the position itself. A position moves as a block with its
    // sub-positions: moving 3 up swaps it with 2, and 3/1 and 3/2 become 2/1 and 2/2. A move that
    // would leave the document or the parent position changes nothing.
    struct Case {
        const char* what;
        int id, id2;
        bool hoch;
        QStringList expected;
    };
    // 1, 2, 3 with 3/1 and 3/2, 4.
    const Case cases[] = {
        {"a plain position up",
         2,
         0,
         true,
         {"1=A2", "2=A1", "3=A3", "3/1=A3/1", "3/2=A3/2", "4=A4"}},
        {"a position with sub-positions up past a plain one",
         3,
         0,
         true,
         {"1=A1", "2=A3", "2/1=A3/1", "2/2=A3/2", "3=A2", "4=A4"}},
        {"a plain one down onto one with sub-positions",
         2,
         0,
         false,
         {"1=A1", "2=A3", "2/1=A3/1", "2/2=A3/2", "3=A2", "4=A4"}},
        {"down past its own sub-positions",
         3,
         0,
         false,
         {"1=A1", "2=A2", "3=A4", "4=A3", "4/1=A3/1", "4/2=A3/2"}},
        {"up when the row above is a sub-position",
         4,
         0,
         true,
         {"1=A1", "2=A2", "3=A4", "4=A3", "4/1=A3/1", "4/2=A3/2"}},
        {"a sub-position within its position",
         3,
         2,
         true,
         {"1=A1", "2=A2", "3=A3", "3/1=A3/2", "3/2=A3/1", "4=A4"}},
        {"a sub-position never above its position",
         3,
         1,
         true,
         {"1=A1", "2=A2", "3=A3", "3/1=A3/1", "3/2=A3/2", "4=A4"}},
        {"the last one not down",
         4,
         0,
         false,
         {"1=A1", "2=A2", "3=A3", "3/1=A3/1", "3/2=A3/2", "4=A4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        beleg({{"LetzteID", 4}});
        for (int i = 1; i <= 4; ++i)
            position(i);
        position(3, {}, 1);
        position(3, {}, 2);
        auf(c.id, c.id2);
        nummern().PositionVerschieben(c.hoch);
        EXPECT_EQ(rows(), c.expected);
        // Holds for the refused moves too, so the early way out must not leave the automatic
        // totals off.
        EXPECT_TRUE(module.schalter().SummenAutomatik);
        belege().post();
    }
}

TEST_F(PositionNummernTest, TheMovedPositionStaysCurrent) {
    beleg({{"LetzteID", 3}});
    for (int i = 1; i <= 3; ++i)
        position(i);
    auf(2);
    nummern().PositionVerschieben(false);
    // The cursor follows the moved row to its new number and does not stay at number 2, where A3
    // now stands.
    EXPECT_EQ(positionen().fieldByName("ID").asInteger(), 3);
    EXPECT_EQ(positionen().fieldByName("ArtikelIDa").asString(), "A2");
}

TEST_F(PositionNummernTest, ATopLevelNumberTakenTwiceIsRefused) {
    beleg();
    position(1);
    Table& t = positionen();
    t.insert();
    t.fieldByName("BelegGruppeID").setValue(4);
    t.fieldByName("BelegID").setValue(nr);
    t.fieldByName("ID").setValue(1);
    // Article and VAT key are filled in so that the duplicate number is the one thing left to
    // refuse.
    t.fieldByName("ArtikelIDa").setValue("X");
    t.fieldByName("MwStSatzID").setValue(1);
    EXPECT_THROW(t.post(), vx::db::DbError);
    t.cancel();
}

TEST_F(PositionNummernTest, ARenumberingFailingHalfwayLeavesEveryRowAsItWas) {
    beleg({{"LetzteID", 9}, {"Positionen", 3}});
    position(2);
    position(5);
    position(9);
    // Renumbering saves through this cursor. A9 is the last row, so the failure comes when the
    // positions before it already have new numbers that must be undone.
    dm->TBelegPosSumme->beforePost = [](Table& t) {
        if (t.fieldByName("ArtikelIDa").asString() == "A9")
            throw std::runtime_error("Platte voll");
    };
    EXPECT_THROW(nummern().PositionenNeuNummerieren(), std::runtime_error);
    // Removed before the checks so that later saves no longer fail.
    dm->TBelegPosSumme->beforePost = nullptr;
    EXPECT_EQ(rows(), QStringList({"2=A2", "5=A5", "9=A9"}));
    // The head's counters are part of what must be unchanged, not just the rows.
    EXPECT_EQ(f("LetzteID").asInteger(), 9);
    EXPECT_EQ(f("Positionen").asInteger(), 3);
    EXPECT_TRUE(module.schalter().SummenAutomatik);
    EXPECT_TRUE(module.schalter().PositionsPruefung);
}

TEST_F(PositionNummernTest, AMoveFailingHalfwayLeavesEveryRowAsItWas) {
    beleg({{"LetzteID", 3}});
    for (int i = 1; i <= 3; ++i)
        position(i);
    position(2, {}, 1);
    int saves = 0;
    // Moving saves through the edited cursor, not the totals cursor. Swapping 2 and its
    // sub-position with 3 takes several saves, and the third one fails in the middle of them.
    dm->TBelegPositionen->beforePost = [&saves](Table&) {
        if (++saves == 3)
            throw std::runtime_error("Platte voll");
    };
    auf(2);
    EXPECT_THROW(nummern().PositionVerschieben(false), std::runtime_error);
    // The handler refers to the local counter, so it must be gone before the test returns.
    dm->TBelegPositionen->beforePost = nullptr;
    EXPECT_EQ(rows(), QStringList({"1=A1", "2=A2", "2/1=A2/1", "3=A3"}));
    EXPECT_TRUE(module.schalter().SummenAutomatik);
    EXPECT_TRUE(positionen().masterSource() != nullptr) << "the document link is back";
}

}  // namespace
