#pragma once

#include <QPointer>

#include <vector>

class QObject;
class QWidget;

namespace vx::addresses {

// What a page object puts on a window it outlives: the widgets and layout of its sheet, its
// pop-up menus, items in the window's menus. They go with the page, so a page built anew for
// another client starts on an empty sheet and the menus hold its items once.
class PageParts {
public:
    PageParts() = default;
    PageParts(const PageParts&) = delete;
    PageParts& operator=(const PageParts&) = delete;
    ~PageParts();

    // The sheet whose layout and widgets are all the page's.
    void sheet(QWidget* sheet) { sheet_ = sheet; }
    // A menu, item or widget the page put elsewhere.
    void add(QObject* part) { parts_.emplace_back(part); }

private:
    QPointer<QWidget> sheet_;
    std::vector<QPointer<QObject>> parts_;
};

}  // namespace vx::addresses
