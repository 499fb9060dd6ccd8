/*
 * Checks the arithmetic behind the ups count on plain numbers, without a dialog or tables.
 */
#include "production/precalc/UpsComputation.h"

#include <gtest/gtest.h>

namespace vx::production {
namespace {

TEST(UpsComputationTest, TheOrientationWithMorePiecesWinsAndEqualCountsGoCrosswise) {
    const auto example = ComputeUps(210, 297, 700, 1000);
    ASSERT_TRUE(example);
    EXPECT_NEAR(example->q11, 3.333333333, 1e-6);
    EXPECT_NEAR(example->q12, 3.367003367, 1e-6);
    // Crosswise swaps the raw sides: q22 is 700 / 297 and q21 is 1000 / 210, cut to 2 x 4 = 8.
    EXPECT_NEAR(example->q22, 2.356902357, 1e-6);
    EXPECT_NEAR(example->q21, 4.761904762, 1e-6);
    EXPECT_EQ(example->lengthwise, 9);
    EXPECT_EQ(example->crosswise, 8);
    EXPECT_FALSE(example->crosswiseChosen);
    EXPECT_EQ(example->factor1, 3);
    EXPECT_EQ(example->factor2, 3);
    EXPECT_EQ(example->count, 9);

    const auto equal = ComputeUps(100, 100, 300, 300);
    ASSERT_TRUE(equal);
    EXPECT_TRUE(equal->crosswiseChosen);
    EXPECT_EQ(equal->count, 9);

    // A side of 0 still yields a result, with count 0; a missing side yields no result at all.
    const auto zeroSide = ComputeUps(0, 297, 700, 1000);
    ASSERT_TRUE(zeroSide);
    EXPECT_EQ(zeroSide->count, 0);
    EXPECT_FALSE(ComputeUps(210, std::nullopt, 700, 1000));
}

TEST(UpsComputationTest, HalvingAndDoublingASheet) {
    const SheetSides half = HalveSheet(700, 1000);
    EXPECT_EQ(half.side1, 500);
    EXPECT_EQ(half.side2, 700);
    const SheetSides twice = DoubleSheet(500, 700);
    EXPECT_EQ(twice.side1, 700);
    EXPECT_EQ(twice.side2, 1000);
    // The longer side is halved in whole numbers, so 1001 gives 500 and the half is dropped.
    EXPECT_EQ(HalveSheet(700, 1001).side1, 500);
}

}  // namespace
}  // namespace vx::production
