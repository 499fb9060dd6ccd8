#pragma once

class QKeyEvent;

namespace vx::printforms {

// Enter and F2 without Shift, Ctrl or Alt confirm the designer's choosers, F5 reloads them.
enum class ChooserKey { None, Ok, Reload };
ChooserKey chooserKey(const QKeyEvent& event);

}  // namespace vx::printforms
