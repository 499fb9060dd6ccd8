#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace vx::accounting::banking {

// `value` as `width` right-aligned zero-filled digits, its rightmost ones when longer.
QString PadDTAusNumber(int width, qint64 value);

// A numeric field of a bank record: blanks removed, right-aligned, '0'-filled, the rightmost
// `width` characters of a longer value, zeros for an empty one. `wert` is the value as a whole
// number (what the control sums add), nullopt when it is not one.
struct DTAusZahl {
    QString text;
    std::optional<qint64> wert;
};
DTAusZahl DTAusNumberField(const QString& value, int width);

// A text field: left-aligned, blank-filled, the first `width` characters of a longer value;
// written as stored, without change of case.
QString DTAusText(const QString& value, int width);

}  // namespace vx::accounting::banking
