/*
 * Turns a typed comma or full stop into a colon by means of an event filter on the edit.
 */
#include "worktime/forms/AZListForm.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace vx::worktime {

namespace {

class TimeKeys : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Compares the typed text and not the key code, so a decimal key on the number pad counts
        // too.
        if (key->text() != u"," && key->text() != u".")
            return false;
        QKeyEvent colon(QEvent::KeyPress, Qt::Key_Colon, key->modifiers(), QStringLiteral(":"));
        // The new event passes through this filter again, but its ":" is let through to the edit.
        QCoreApplication::sendEvent(watched, &colon);
        return true;
    }
};

}  // namespace

void timeKeys(QLineEdit* edit) {
    // The edit is the filter's parent and deletes it.
    edit->installEventFilter(new TimeKeys(edit));
}

}  // namespace vx::worktime
