#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

namespace vx::test {

// The window's own shown edits, buttons and choices on `seite` (those with a name: a choice's
// inner edit is sized by its choice) that got less height than they need, once its layouts
// have settled.
inline QStringList gequetscht(QWidget& seite) {
    QApplication::processEvents();
    QStringList namen;
    for (QWidget* w : seite.findChildren<QWidget*>()) {
        const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) ||
                             qobject_cast<QComboBox*>(w);
        if (control && !w->objectName().isEmpty() && w->isVisible() &&
            w->height() < w->minimumSizeHint().height())
            namen << w->objectName();
    }
    return namen;
}

}  // namespace vx::test
