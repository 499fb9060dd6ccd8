#pragma once

#include "platform/db/DataSource.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/FieldLink.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <functional>

// Runs the entry, exit, Enter and double-click handlers of a key field (address number or
// match code) of a `Window`.
template <class Window>
class KeyFieldEvents : public QObject {
public:
    KeyFieldEvents(vx::ui::DbEdit* edit, std::function<void()> betreten,
                   std::function<void()> verlassen, std::function<void()> waehlen)
        : QObject(edit),
          edit_(edit),
          betreten_(std::move(betreten)),
          verlassen_(std::move(verlassen)),
          waehlen_(std::move(waehlen)) {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A window or edit being destroyed sends its last focus events when its own parts are
        // gone already; the cast fails then.
        if (watched != edit_ || !qobject_cast<vx::ui::DbEdit*>(watched) ||
            !qobject_cast<Window*>(edit_->window()))
            return false;
        switch (event->type()) {
            case QEvent::FocusIn:
                betreten_();
                break;
            case QEvent::FocusOut:
                // The typed text reaches its field before the exit looks it up.
                if (edit_->link()->updateRecord())
                    verlassen_();
                break;
            case QEvent::MouseButtonDblClick:
                waehlen_();
                return true;
            case QEvent::KeyPress: {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                    edit_->link()->updateRecord();
                    waehlen_();
                    return true;
                }
                break;
            }
            default:
                break;
        }
        return false;
    }

private:
    vx::ui::DbEdit* edit_;
    std::function<void()> betreten_, verlassen_, waehlen_;
};
