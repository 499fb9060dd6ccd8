#pragma once

#include <QAbstractButton>
#include <QKeyEvent>

namespace vx::stock {

// Return, Enter and F2 without a modifier press a small dialog's save button.
inline bool ClickSaveOnKey(const QKeyEvent& event, QAbstractButton& save) {
    if (event.modifiers() != Qt::NoModifier)
        return false;
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter ||
        event.key() == Qt::Key_F2) {
        save.click();
        return true;
    }
    return false;
}

}  // namespace vx::stock
