#include "printforms/forms/DesignerDialogKeys.h"

#include <QKeyEvent>

namespace vx::printforms {

bool chooserKey(const QKeyEvent& event, const std::function<void()>& ok,
                const std::function<void()>& reload) {
    const bool plain =
        !(event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (!plain)
        return false;
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F2:
            ok();
            return true;
        case Qt::Key_F5:
            reload();
            return true;
        default:
            return false;
    }
}

}  // namespace vx::printforms
