#pragma once

#include <functional>

class QKeyEvent;

namespace vx::printforms {

// Enter and F2 without Shift, Ctrl or Alt confirm the designer's choosers, F5 reloads them.
// True when the key was one of them and `ok` or `reload` ran.
bool chooserKey(const QKeyEvent& event, const std::function<void()>& ok,
                const std::function<void()>& reload);

}  // namespace vx::printforms
