/*
 * Turns an element string into bars and spaces measured in dots. classWidths fixes the four widths
 * once, then layOutBarcode walks the string from left to right and sums them. Element positions
 * therefore stay relative to the barcode, and only left carries the caller's x.
 */
#include "printforms/barcode/BarcodeGeometry.h"

#include "printforms/barcode/BarcodeError.h"

#include <cmath>

namespace vx::printforms::barcode {

namespace {

// The elements of the start, centre and end guards of an EAN-13.
bool isEan13Guard(std::size_t index) {
    // Three guard elements, six digits of four, five for the centre, six digits of four and three
    // at the end make 59, hence 27, 32 and 56.
    return index < 3 || (index >= 27 && index < 32) || index >= 56;
}

}  // namespace

std::vector<int> classWidths(int module, double ratio) {
    // Halves to even, as the processor rounds.
    const int wide = int(std::nearbyint(module * ratio));
    // Module 3 at ratio 2.25 gives 6.75, so wide is 7 and the widths are 3, 7, 10 and 14; 21 / 2
    // drops its half.
    return {module, wide, 3 * wide / 2, 2 * wide};
}

BarcodeGeometry layOutBarcode(const QString& elements, int module, double ratio, int x,
                              BarcodeAlignment alignment, bool eanGuards) {
    const std::vector<int> widths = classWidths(module, ratio);
    BarcodeGeometry g;
    g.elements.reserve(std::size_t(elements.size()));
    for (const QChar c : elements) {
        BarElement e;
        const ushort u = c.unicode();
        int widthClass = 0;
        if (u >= '0' && u <= '3') {
            widthClass = u - '0';
        } else if (u >= '5' && u <= '8') {
            widthClass = u - '5';
            e.bar = true;
        } else if (u >= 'A' && u <= 'D') {
            widthClass = u - 'A';
            e.bar = e.shortBar = true;
        } else {
            throw BarcodeError(QStringLiteral("Barcode-OneBarProps: internal Error"));
        }
        e.x = g.width;
        e.width = widths[std::size_t(widthClass)];
        // The element is not yet in the list, so the list's size is its index.
        e.guard = eanGuards && e.bar && isEan13Guard(g.elements.size());
        g.width += e.width;
        g.elements.push_back(e);
    }
    switch (alignment) {
        case BarcodeAlignment::Right:
            g.left = x - g.width;
            g.advance = -g.width;
            break;
        case BarcodeAlignment::Centre:
            g.left = x - g.width / 2;
            // A width of 7 puts 3 dots left of x and advances 4, which ends at the right edge.
            g.advance = g.width - g.width / 2;
            break;
        default:
            g.left = x;
            g.advance = g.width;
    }
    return g;
}

}  // namespace vx::printforms::barcode
