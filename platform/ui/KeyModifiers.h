#pragma once

#include <QKeyEvent>

namespace vx::ui {

// The modifier sets the window key tables tell apart; Alt with Ctrl (AltGr) is neither.
inline bool altOnly(const QKeyEvent& e) {
    return (e.modifiers() & Qt::AltModifier) && !(e.modifiers() & Qt::ControlModifier);
}
inline bool ctrlOnly(const QKeyEvent& e) {
    return (e.modifiers() & Qt::ControlModifier) && !(e.modifiers() & Qt::AltModifier);
}
inline bool noAltCtrl(const QKeyEvent& e) {
    return !(e.modifiers() & (Qt::AltModifier | Qt::ControlModifier));
}

}  // namespace vx::ui
