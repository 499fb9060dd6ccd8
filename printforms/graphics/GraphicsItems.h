#pragma once

#include <QString>

namespace vx::printforms {

struct FormState;

// The number after an item's first letter; a text that is none raises the conversion error.
int ItemInteger(const QString& item);
double ItemFloat(const QString& item);

// Moves the cursor by a position item (X, Y, x, y, yy); false when the item is none.
bool applyPositionItem(FormState& state, const QString& item);
bool isHorizontalItem(const QString& item);

}  // namespace vx::printforms
