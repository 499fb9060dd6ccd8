#pragma once

#include <QObject>
#include <functional>
#include <utility>

namespace vx::ui {

// A double click in a memo selects its word as usual and then offers the word's links, when
// `erlaubt` agrees. Installed on the memo's viewport.
class MemoLinkKlick : public QObject {
public:
    MemoLinkKlick(QObject* parent, std::function<bool()> erlaubt)
        : QObject(parent), erlaubt_(std::move(erlaubt)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool()> erlaubt_;
    bool weiter_ = false;
};

}  // namespace vx::ui
