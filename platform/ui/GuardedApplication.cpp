/*
 * Wraps Qt's event delivery so that an exception ends at its event, which then counts as handled.
 */
#include "platform/ui/GuardedApplication.h"

#include "platform/ui/ActionGuard.h"

namespace vx::ui {

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    if (!guarded([&] { handled = QApplication::notify(receiver, event); }))
        return true;
    return handled;
}

}  // namespace vx::ui
