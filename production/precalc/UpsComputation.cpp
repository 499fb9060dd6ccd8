/*
 * Divides the sheet sides by the raw sides in both orientations and keeps the orientation that
 * gives more whole pieces; two helpers turn a sheet into its half or its double.
 */
#include "production/precalc/UpsComputation.h"

#include <cmath>

namespace vx::production {

std::optional<UpsResult> ComputeUps(const OptI& raw1, const OptI& raw2, const OptI& sheet1,
                                    const OptI& sheet2) {
    if (!raw1 || !raw2 || !sheet1 || !sheet2)
        return std::nullopt;
    UpsResult r;
    const double r1 = *raw1, r2 = *raw2, d1 = *sheet1, d2 = *sheet2;
    if (r1 > 0) {
        r.q11 = d1 / r1;
        r.q21 = d2 / r1;
    }
    if (r2 > 0) {
        r.q12 = d2 / r2;
        r.q22 = d1 / r2;
    }
    // Sides are whole millimetres of at least 1 here, so each factor fits; their product may not.
    const auto whole = [](double q) { return int(std::trunc(q)); };
    r.lengthwise = qint64(whole(r.q11)) * whole(r.q12);
    r.crosswise = qint64(whole(r.q21)) * whole(r.q22);
    // Raw 300 x 200 on sheet 700 x 500 gives 2 x 2 = 4 lengthwise and 1 x 3 = 3 crosswise, so
    // lengthwise is chosen.
    r.crosswiseChosen = !(r.crosswise < r.lengthwise);
    if (r.crosswiseChosen) {
        // q22 comes first because it measures along the first sheet side, as q11 does in the other
        // branch.
        r.factor1 = whole(r.q22);
        r.factor2 = whole(r.q21);
        r.count = r.crosswise;
    } else {
        r.factor1 = whole(r.q11);
        r.factor2 = whole(r.q12);
        r.count = r.lengthwise;
    }
    return r;
}

SheetSides HalveSheet(int side1, int side2) {
    // 700 x 1000 becomes 500 x 700; an odd second side is rounded down, so 701 gives 350.
    return {side2 / 2, side1};
}

SheetSides DoubleSheet(int side1, int side2) {
    return {side2, side1 * 2};
}

}  // namespace vx::production
