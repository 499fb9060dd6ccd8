/*
 * Tracks the last accepted page in current_. QTabWidget has already switched when onCurrentChanged
 * runs, so a refusal switches back.
 */
#include "platform/ui/PageControl.h"

namespace vx::ui {

PageControl::PageControl(QWidget* parent) : QTabWidget(parent) {
    connect(this, &QTabWidget::currentChanged, this, &PageControl::onCurrentChanged);
}

bool PageControl::setActivePage(int index) {
    if (index < 0 || index >= count() || !isTabVisible(index))
        return false;
    if (index == current_)
        return true;
    // The signal runs synchronously, so current_ already reflects the filter's answer on return.
    setCurrentIndex(index);
    return current_ == index;
}

void PageControl::onCurrentChanged(int index) {
    if (reverting_)
        return;
    const int from = current_;
    // The first page, coming from -1, is accepted unasked.
    if (from >= 0 && from < count() && index != from && filter_ && !filter_(from, index)) {
        reverting_ = true;
        setCurrentIndex(from);
        reverting_ = false;
        return;
    }
    current_ = index;
    Q_EMIT pageChanged(index);
}

}  // namespace vx::ui
