#include "printforms/forms/DesignerDialogKeys.h"

#include <QKeyEvent>

namespace vx::printforms {

ChooserKey chooserKey(const QKeyEvent& event) {
    const bool plain =
        !(event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (!plain)
        return ChooserKey::None;
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F2:
            return ChooserKey::Ok;
        case Qt::Key_F5:
            return ChooserKey::Reload;
        default:
            return ChooserKey::None;
    }
}

}  // namespace vx::printforms
