#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace vx::printforms::barcode {

// A text encoded as elements, one character per bar or space from left to right: "0"–"3"
// spaces, "5"–"8" bars, "A"–"D" short bars, each of width class 0–3.
struct EncodedBarcode {
    QString elements;
    // The data as encoded, check characters included (the human-readable digits of EAN-13).
    QString data;
    // Code 128 symbol values from the start to the check symbol.
    std::vector<int> symbols;
    // The sets of the digits of EAN, UPC-E and the add-ons: "A" odd, "B" even parity.
    QString parity;
    double ratio = 2.0;
    // EAN-13 with its digits under the bars and longer guard bars.
    bool humanReadable = false;
};

// Encodes `text` in the symbology of `type` (0–28, any other is Code 128 set A); `check` adds
// the check digit where the symbology makes it optional. Raises BarcodeError for a text the
// symbology refuses; nullopt when it has no pattern for a character.
std::optional<EncodedBarcode> encodeBarcode(const QString& text, int type, bool check);

}  // namespace vx::printforms::barcode
