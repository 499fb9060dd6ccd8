#pragma once

#include <QString>

namespace vx::printforms {

struct FormState;

// A number of the form's items (decimal comma or point); a text that is none raises the
// conversion error.
int IntegerText(const QString& text);
double FloatText(const QString& text);
// The number after an item's first letter.
inline int ItemInteger(const QString& item) {
    return IntegerText(item.mid(1));
}
inline double ItemFloat(const QString& item) {
    return FloatText(item.mid(1));
}

// Moves the cursor by a position item (X, Y, x, y, yy); false when the item is none.
bool applyPositionItem(FormState& state, const QString& item);
bool isHorizontalItem(const QString& item);

}  // namespace vx::printforms
