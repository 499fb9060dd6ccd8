#pragma once

#include "production/precalc/CalcValues.h"

#include <QString>
#include <functional>

namespace vx::production {

// The file of the four print-sheet size classes: eight lines, each a whole number (an empty line
// 0), row 1 first side, row 1 second side, … row 4 second side; further lines are ignored.
struct SheetClassRead {
    SheetClasses classes{};
    bool complete = false;  // all eight lines were there
};

// Reads as far as the lines are numbers; a missing file reads nothing.
SheetClassRead ReadSheetClassFile(const QString& path, const SheetClasses& before);
// Called after each step of a write: 1 the temporary file opened, 2 … 9 each line on disk
// there, 10 the file renamed into place.
using SheetFileStep = std::function<void(int step)>;

// Writes the classes under a temporary name renamed into place, so that the file is the old or
// the new one whatever happens meanwhile. False when it could not be written.
bool WriteSheetClassFile(const QString& path, const SheetClasses& classes,
                         const SheetFileStep& afterStep = {});

}  // namespace vx::production
