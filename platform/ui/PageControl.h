#pragma once

#include <QTabWidget>
#include <functional>

namespace vx::ui {

// Tab pages whose indexes stay fixed when pages are hidden, and whose page change can be
// refused. Every change (a click, a key, code) is put to the filter first; a refused change
// leaves the old page showing. Listen to pageChanged, which reports only changes that stand.
class PageControl : public QTabWidget {
    Q_OBJECT

public:
    // False refuses the change from page `from` to page `to`.
    using ChangingFilter = std::function<bool(int from, int to)>;

    explicit PageControl(QWidget* parent = nullptr);

    void setChangingFilter(ChangingFilter filter) { filter_ = std::move(filter); }

    // The index counts hidden pages too.
    int activePageIndex() const { return current_; }
    // False when the filter refused or the page is hidden.
    bool setActivePage(int index);
    void setPageVisible(int index, bool visible) { setTabVisible(index, visible); }
    bool isPageVisible(int index) const { return isTabVisible(index); }

Q_SIGNALS:
    void pageChanged(int index);

private:
    void onCurrentChanged(int index);

    ChangingFilter filter_;
    int current_ = -1;
    bool reverting_ = false;
};

}  // namespace vx::ui
