#pragma once

#include <memory>

class QAction;
class QMenuBar;
class QObject;
class QWidget;

namespace vx::screens {

// The shown `window` with the menu of `item` of its `bar` dropped down, as one picture: a menu
// is a window of its own, so the window's picture gets the menu's painted in where it opened.
// The window is hidden afterwards.
std::unique_ptr<QObject> windowWithMenu(QWidget& window, QMenuBar& bar, QAction& item);

}  // namespace vx::screens
