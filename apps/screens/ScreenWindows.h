#pragma once

#include <QObject>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class TDatenModul;

namespace vx::screens {

// What a window factory gets: the open data module, and places for objects that must outlive
// the window while it is shown (released after it, last first).
struct ScreenContext {
    TDatenModul& dm;
    std::vector<std::unique_ptr<QObject>> helpers;
    std::vector<std::function<void()>> cleanups;
};

using WindowFactory = std::function<std::unique_ptr<QWidget>(ScreenContext&)>;

// One window to photograph: the PNG is named after `name` (the window's class name).
struct ScreenWindow {
    QString name;
    WindowFactory make;
};

// Every window whose header is in the tree, in the order they are shown.
std::vector<ScreenWindow> screenWindows();

}  // namespace vx::screens
