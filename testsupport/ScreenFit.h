#pragma once

#include <QSize>
#include <QStringList>

class QWidget;

namespace vx::test {

// The smallest screen every window must fit: 1366 x 768 less a panel and the title bar.
inline constexpr QSize kSmallScreen{1366, 768 - 70};

// What keeps `window` (shown) from being used on a screen of `screen` pixels: a minimum size
// beyond it, or, once the window is made as small as that screen asks (as a window manager
// does), a button outside the window's area (buttons inside a scroll area count as reachable).
// Empty when it fits.
QStringList screenFitProblems(QWidget& window, QSize screen = kSmallScreen);

}  // namespace vx::test
