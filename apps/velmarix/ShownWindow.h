#pragma once

#include <QApplication>
#include <QWidget>

namespace vx::app {

// The window of class W on screen: the modal one first, as it is the one the user works in.
template <class W>
W* shownWindow() {
    if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget()))
        return w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<W*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

}  // namespace vx::app
