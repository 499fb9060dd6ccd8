#pragma once

#include "production/precalc/CalcValues.h"

namespace vx::production {

// How many pieces of the raw format fit on a print sheet, lengthwise and crosswise.
struct UpsResult {
    double q11 = 0,
           q12 = 0;  // lengthwise: first sheet side over first raw side, second over second
    double q21 = 0, q22 = 0;  // crosswise: second sheet side over first raw side, first over second
    qint64 lengthwise = 0;
    qint64 crosswise = 0;
    bool crosswiseChosen = true;   // also on equal counts
    int factor1 = 0, factor2 = 0;  // the chosen orientation's whole pieces along the two sides
    qint64 count = 0;
};

// Nothing when a side of the raw format or of the sheet is not set; a raw side of 0 gives 0.
std::optional<UpsResult> ComputeUps(const OptI& raw1, const OptI& raw2, const OptI& sheet1,
                                    const OptI& sheet2);

struct SheetSides {
    int side1 = 0;
    int side2 = 0;
};
// Half a sheet: the long side halved (whole millimetres) becomes the first; twice a sheet: the
// short side doubled becomes the second.
SheetSides HalveSheet(int side1, int side2);
SheetSides DoubleSheet(int side1, int side2);

}  // namespace vx::production
