#pragma once

#include <QString>
#include <vector>

namespace vx::printforms::barcode {

enum class BarcodeAlignment { Left = 0, Right = 1, Centre = 2 };

// One element, relative to the barcode's left edge and top.
struct BarElement {
    int x = 0;
    int width = 0;
    bool bar = false;
    bool shortBar = false;
    bool guard = false;  // an EAN-13 guard bar, drawn longer under its digits
};

struct BarcodeGeometry {
    std::vector<BarElement> elements;
    int width = 0;
    int left = 0;     // the left edge in the caller's dots
    int advance = 0;  // how far the caller's position moves
};

// The widths of the four classes for module `module` and wide-to-narrow `ratio`.
std::vector<int> classWidths(int module, double ratio);

// Lays out `elements` (see EncodedBarcode) at `x` by `alignment`. Raises BarcodeError for an
// element code that is none.
BarcodeGeometry layOutBarcode(const QString& elements, int module, double ratio, int x,
                              BarcodeAlignment alignment, bool eanGuards = false);

}  // namespace vx::printforms::barcode
