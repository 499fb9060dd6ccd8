#pragma once

#include "printforms/barcode/BarcodeEncoder.h"
#include "printforms/barcode/BarcodeGeometry.h"

#include <QFont>
#include <QRect>
#include <optional>

class QPainter;
class QPaintDevice;

namespace vx::printforms::barcode {

// Where the digits of an EAN-13 go: the gap in modules between the first digit and the bars,
// and offsets in dots. They hold for one barcode.
struct EanTextLayout {
    int gap = 2;
    int offsetX = 0;
    int offsetY = 0;
};

struct BarcodeRequest {
    QString text;
    int type = 6;
    int x = 0;  // left edge, right edge or centre by `alignment`
    int top = 0;
    int height = 0;    // of the bars, in dots
    int module = 1;    // the narrowest element, in dots
    double angle = 0;  // degrees, counter-clockwise
    bool check = false;
    BarcodeAlignment alignment = BarcodeAlignment::Left;
    EanTextLayout ean;
};

// A barcode encoded and laid out, with the font of its digits when it shows them.
struct PreparedBarcode {
    EncodedBarcode code;
    BarcodeGeometry geometry;
    QFont digitFont;
    int guardExtension = 0;
    // Baselines of the first digit and of the two groups of six, relative to the left edge.
    QPoint firstDigit, leftDigits, rightDigits;
    QRect local;  // what is painted, before placing and turning
};

// Encodes and lays out; the digit font is `font` fitted on `metrics` (the canvas). Raises
// BarcodeError; nullopt when the symbology has no pattern for the text.
std::optional<PreparedBarcode> prepareBarcode(const BarcodeRequest& request, const QFont& font,
                                              QPaintDevice* metrics);

// The dots the barcode covers on the canvas, turned by its angle.
QRect barcodeBounds(const PreparedBarcode& barcode, const BarcodeRequest& request);

// Bars in black, spaces in the painter's brush (left unpainted with none); the painter's
// state is kept.
void paintBarcode(QPainter& painter, const PreparedBarcode& barcode, const BarcodeRequest& request);

// Prepares on the painter's device and font and paints. False when the symbology refuses the
// text; `advance` is how far the caller's position moves.
bool DrawBarcode(QPainter& painter, const BarcodeRequest& request, int& advance);

}  // namespace vx::printforms::barcode
