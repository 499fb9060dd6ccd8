/*
 * Checks how VerteilerEtiketten divides a quantity into label quantities, using a table of inputs
 * and expected lists compared one row at a time.
 */
#include "addresses/distribution/LabelSplit.h"

#include <gtest/gtest.h>

namespace {

TEST(VerteilerEtiketten, QuantitiesSplitIntoPackages) {
    const struct {
        int verpackt, mitpacken, teilen;
        double menge;
        // The list adds up to menge, as in 6 + 3 + 1 + 2 = 12, except for 0.005, which gives no
        // label.
        QList<double> labels;
    } cases[] = {
        {10, 2, 0, 25, {10, 10, 5}},
        {10, 2, 0, 12, {10, 2}},
        {10, 2, 0, 25.5, {10, 10, 5.5}},
        {10, 2, 15, 12, {6, 3, 1, 2}},
        {10, 6, 15, 12, {6, 6}},
        {10, 0, 5, 3, {1, 1, 1}},
        {10, 0, 1, 1, {1}},
        {1, 0, 0, 0.5, {0.5}},
        {1, 0, 0, 0, {}},
        {1, 0, 0, 0.005, {}},
        {1, 0, 0, 3, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.verpackt << "/" << c.mitpacken << "/" << c.teilen << " " << c.menge);
        EXPECT_EQ(vx::addresses::VerteilerEtiketten(c.menge, c.verpackt, c.mitpacken, c.teilen),
                  c.labels);
    }
}

}  // namespace
