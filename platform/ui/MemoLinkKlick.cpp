/*
 * Replays a viewport double click to the memo itself, then runs memoLinkMenu on the selection
 * which that click made.
 */
#include "platform/ui/MemoLinkKlick.h"

#include "platform/ui/MemoLinks.h"

#include <QApplication>
#include <QEvent>
#include <QPlainTextEdit>

namespace vx::ui {

bool MemoLinkKlick::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonDblClick || weiter_)
        return false;
    auto* memo = qobject_cast<QPlainTextEdit*>(watched->parent());
    if (!memo || (erlaubt_ && !erlaubt_()))
        return false;
    // sendEvent passes through this filter again; the flag lets that second pass through.
    weiter_ = true;
    QApplication::sendEvent(watched, event);
    weiter_ = false;
    memoLinkMenu(memo);
    return true;
}

}  // namespace vx::ui
