#pragma once

#include <vector>

class QWidget;

namespace vx::ui {

class DbNavigator;

// A window's record shown read-only or writable: read-only hides the navigator's insert, delete
// and edit buttons, and each of `controls` takes the readOnly property, since typing into a
// control would start an edit of its own.
void showReadOnly(DbNavigator& navigator, const std::vector<QWidget*>& controls, bool readOnly);

}  // namespace vx::ui
